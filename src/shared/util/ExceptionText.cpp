/*
 * Builds the text by recursion through the causes that InvalidResourceException keeps; an
 * exception of another type ends the chain.
 */
#include "src/shared/util/ExceptionText.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Shared {
namespace {

std::string TypeOf(const std::exception& error) {
  if (dynamic_cast<const InvalidResourceException*>(&error)) return "Talvik.Shared.InvalidResourceException";
  return engine::Demangle(typeid(error).name());
}

}  // namespace

std::string ExceptionText(const std::exception& error) {
  std::string text = TypeOf(error) + ": " + error.what();
  const auto* resource = dynamic_cast<const InvalidResourceException*>(&error);
  if (resource && resource->InnerException()) {
    // An exception_ptr gives no access to its object, so it is rethrown and caught here. A cause
    // not derived from std::exception has no message to read.
    try {
      std::rethrow_exception(resource->InnerException());
    } catch (const std::exception& inner) {
      text += " ---> " + ExceptionText(inner);
    } catch (...) {
      text += " ---> unknown error";
    }
  }
  return text;
}

}  // namespace Talvik::Shared
