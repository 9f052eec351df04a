#include "src/modes/distancerange/DistanceRangeUIManager.h"

namespace Talvik::GameModes::DistanceRange {

// HoleOptionsBar: these forward to the bar once the shot presentation's branch has landed.
void DistanceRangeUIManager::ShowOptionsBarAnimated() {}
void DistanceRangeUIManager::HideOptionsBarAnimated() {}
void DistanceRangeUIManager::SetCameraButtonSelected(bool) {}
void DistanceRangeUIManager::SetCameraButtonActive(bool) {}
void DistanceRangeUIManager::SetMapButtonLeftPadding(int) {}

bool DistanceRangeUIManager::IsMapViewShown() const {
  const Features::MapView::MapViewPanel* panel = MapViewPanel.get();
  return panel && panel->IsShown();
}

void DistanceRangeUIManager::ToggleMapView(bool show) {
  if (Features::MapView::MapViewPanel* panel = MapViewPanel.get()) panel->ToggleMapView(show);
}

}  // namespace Talvik::GameModes::DistanceRange
