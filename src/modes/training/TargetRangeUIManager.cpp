/*
 * Passes map view calls on to the panel set in the scene and treats an absent panel as a hidden
 * map, so callers need no check of their own.
 */
#include "src/modes/training/TargetRangeUIManager.h"

namespace Talvik::GameModes::TargetRange {

// HoleOptionsBar: these forward to the bar once the shot presentation's branch has landed.
void TargetRangeUIManager::ShowOptionsBar(float) {}
void TargetRangeUIManager::HideOptionsBar(float) {}
void TargetRangeUIManager::ShowOptionsBarAnimated() {}
void TargetRangeUIManager::HideOptionsBarAnimated() {}
void TargetRangeUIManager::SetCameraButtonSelected(bool) {}
void TargetRangeUIManager::SetMapButtonLeftPadding(int) {}

bool TargetRangeUIManager::IsMapViewShown() const {
  const Features::MapView::MapViewPanel* panel = MapViewPanel.get();
  return panel && panel->IsShown();
}

void TargetRangeUIManager::ToggleMapView(bool show) {
  // Without a panel the request is dropped; it is not remembered for a panel set later.
  if (Features::MapView::MapViewPanel* panel = MapViewPanel.get()) panel->ToggleMapView(show);
}

}  // namespace Talvik::GameModes::TargetRange
