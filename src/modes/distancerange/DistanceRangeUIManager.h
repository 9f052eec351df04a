#pragma once

#include "engine/core/Event.h"
#include "src/shared/util/Singleton.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::GameModes::DistanceRange {

// The distance range's UI holder: the map view panel and the hole options bar.
class DistanceRangeUIManager : public Shared::Singleton<DistanceRangeUIManager> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeUIManager")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapViewPanel> MapViewPanel;

  // The hole options bar's part the range uses.
  engine::Event<> OnCameraButtonSelectionToggled;
  void ShowOptionsBarAnimated();
  void HideOptionsBarAnimated();
  void SetCameraButtonSelected(bool selected);
  void SetCameraButtonActive(bool active);
  void SetMapButtonLeftPadding(int padding);

  bool IsMapViewShown() const;
  void ToggleMapView(bool show);
};

}  // namespace Talvik::GameModes::DistanceRange
