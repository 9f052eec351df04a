#include "src/modes/training/TargetRangeUIManager.h"

namespace Talvik::GameModes::TargetRange {

bool TargetRangeUIManager::IsMapViewShown() const {
  const Features::MapView::MapViewPanel* panel = MapViewPanel.get();
  return panel && panel->IsShown();
}

void TargetRangeUIManager::ToggleMapView(bool show) {
  if (Features::MapView::MapViewPanel* panel = MapViewPanel.get()) panel->ToggleMapView(show);
}

}  // namespace Talvik::GameModes::TargetRange
