/*
 * Keeps the requested external screen size and the mirror flag in one process-wide store that all
 * the accessors share. The Set functions write silently, while the Update functions log the new
 * value first and then write it.
 */
#include "src/shared/display/DisplaySettings.h"

#include "engine/core/Log.h"

namespace Talvik::Shared {
namespace {

struct State {
  ScreenSize requestedExternalDisplayScreenSize;  // 0 x 0: use the display's own size
  bool externalDisplayMirrorMode = false;
};

// Built on the first call, so code that runs during static initialisation also finds it
// constructed.
State& Store() {
  static State state;
  return state;
}

}  // namespace

// Refers to the live store: a reference kept by the caller shows later changes.
const ScreenSize& DisplaySettings::RequestedExternalDisplayScreenSize() { return Store().requestedExternalDisplayScreenSize; }

void DisplaySettings::SetRequestedExternalDisplayScreenSize(const ScreenSize& value) {
  Store().requestedExternalDisplayScreenSize = value;
}

bool DisplaySettings::ExternalDisplayMirrorMode() { return Store().externalDisplayMirrorMode; }
void DisplaySettings::SetExternalDisplayMirrorMode(bool value) { Store().externalDisplayMirrorMode = value; }

void DisplaySettings::UpdateRequestedExternalDisplayScreenSize(const ScreenSize& newValue) {
  engine::Log::Info("Requested external display screen size changed: " + newValue.ToString());
  Store().requestedExternalDisplayScreenSize = newValue;
}

void DisplaySettings::UpdateExternalDisplayMirrorMode(bool newValue) {
  engine::Log::Info(std::string("External display mirror mode changed: ") + (newValue ? "True" : "False"));
  Store().externalDisplayMirrorMode = newValue;
}

}  // namespace Talvik::Shared
