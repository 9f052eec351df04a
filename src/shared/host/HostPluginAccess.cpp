/*
 * Fetches a host object on demand and remembers the outcome, object or failure, until Reset.
 */
#include "src/shared/host/HostPluginAccess.h"

namespace Talvik::Shared {

const engine::HostObject& HostPluginAccess::Instance() {
  if (_failure) std::rethrow_exception(_failure);
  if (!_instance) {
    try {
      engine::HostObject object = engine::HostPlugin::GetClass(_className).CallStaticObject("getInstance");
      // Thrown inside the try, so a null answer is remembered like any other failure.
      if (object.IsNull()) throw engine::HostCallException(_className + ".getInstance() returned null");
      _instance = object;
    } catch (...) {
      _failure = std::current_exception();
      throw;
    }
  }
  return *_instance;
}

void HostPluginAccess::Reset() {
  _instance.reset();
  _failure = nullptr;
}

}  // namespace Talvik::Shared
