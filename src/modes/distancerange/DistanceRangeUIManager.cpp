/*
 * Forwards map view requests to the panel set in the scene; without a panel the map counts as not
 * shown and toggling does nothing.
 */
#include "src/modes/distancerange/DistanceRangeUIManager.h"

namespace Talvik::GameModes::DistanceRange {

bool DistanceRangeUIManager::IsMapViewShown() const {
  const Features::MapView::MapViewPanel* panel = MapViewPanel.get();
  return panel && panel->IsShown();
}

void DistanceRangeUIManager::ToggleMapView(bool show) {
  if (Features::MapView::MapViewPanel* panel = MapViewPanel.get()) panel->ToggleMapView(show);
}

}  // namespace Talvik::GameModes::DistanceRange
