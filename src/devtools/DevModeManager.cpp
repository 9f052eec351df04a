/*
 * Keeps one static flag and raises one event about it. Awake resets the flag without an
 * announcement, then subscribes to the host's switch and to finished hole loads; both handlers
 * raise the same event, and OnDestroy removes them by the tokens kept here.
 */
#include "src/devtools/DevModeManager.h"

#include "src/shared/host/DevNativeInterface.h"

namespace Talvik::Developer {

engine::Event<bool>& DevModeManager::OnDevModeStateChanged() {
  static engine::Event<bool> event;
  return event;
}

void DevModeManager::OverrideDevMode(bool enabled) {
  // Stored before the event is raised, so a listener that asks IsDevModeEnabled gets the new
  // value.
  _isDevModeEnabled = enabled;
  OnDevModeStateChanged().Raise(enabled);
}

void DevModeManager::Awake() {
  // Made once per start of the component: a new session starts with developer mode off.
  _isDevModeEnabled = DefaultDevModeState;
  _devModeToken = Shared::DevNativeInterface::DevModeChanged().Add(this, [](bool enabled) { OverrideDevMode(enabled); });
  if (_holeMapChannel)
    _holeLoadedToken = _holeMapChannel->OnLoadHoleMapFinished.Add(
        this, [] { OnDevModeStateChanged().Raise(_isDevModeEnabled); });
}

void DevModeManager::OnDestroy() {
  Shared::DevNativeInterface::DevModeChanged().Remove(_devModeToken);
  if (_holeMapChannel) _holeMapChannel->OnLoadHoleMapFinished.Remove(_holeLoadedToken);
}

}  // namespace Talvik::Developer
