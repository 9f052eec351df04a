/*
 * Applies the display set-up to a canvas when enabled and again on each display change. The set-up
 * is reduced to one or two displays in use; the scene's option then picks the target display or
 * switches the canvas together with its AnimatedPanel. Without a config on enabling, it logs an
 * error and waits for the next change.
 */
#include "src/shared/ui/CanvasDisplayConfigResponder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/shared/display/DisplayManager.h"

namespace Talvik::Shared {

void CanvasDisplayConfigResponder::Awake() { _canvas = GetComponent<engine::Canvas>(); }

void CanvasDisplayConfigResponder::OnEnable() {
  _token = DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const DisplayConfig& c) { UpdateForDisplayConfig(c); });
  DisplayManager* manager = DisplayManager::Instance();
  if (!manager || !manager->CurrentDisplayConfig()) {
    engine::Log::Error("DisplayConfig is null. Ensure DisplayManager is initialized before CanvasDisplayConfigResponder.");
    return;
  }
  UpdateForDisplayConfig(*manager->CurrentDisplayConfig());
}

void CanvasDisplayConfigResponder::OnDisable() { DisplayManager::OnDisplayConfigUpdated().Remove(_token); }

void CanvasDisplayConfigResponder::UpdateForDisplayConfig(const DisplayConfig& config) {
  // A mirrored second display repeats the first one's picture, so it counts as a single display.
  int displays = config.HasSecondaryDisplay && !config.MirrorMode ? 2 : 1;
  switch (_displayShowOption) {
    case DisplayShowOption::ShowOnSecondDisplay:
      if (_canvas) _canvas->targetDisplay = displays > 1 ? DisplayTwo : DisplayOne;
      break;
    case DisplayShowOption::HideForSingleDisplay: SetShown(displays > 1); break;
    case DisplayShowOption::HideForDualDisplay: SetShown(displays == 1); break;
  }
}

void CanvasDisplayConfigResponder::SetShown(bool shown) {
  AnimatedPanel* panel = _animatedPanel.get();
  if (!panel) {
    engine::Log::Error(gameObject()->name() +
                       " - _animatedPanel is required for DisplayShowOption.HideForSingleDisplay or "
                       "DisplayShowOption.HideForDualDisplay in CanvasDisplayConfigResponder");
    return;
  }
  // A hidden panel's canvas comes on with its next show, and never while hidden for this set-up.
  if (_canvas && (!shown || !panel->IsHidden)) _canvas->SetEnabled(shown);
  // ShowPanel enables the canvas by itself, so without this flag a later show would bring it back
  // in a set-up that hides it.
  panel->ShouldEnableCanvasOnShow = shown;
}

}  // namespace Talvik::Shared
