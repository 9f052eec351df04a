#pragma once

#include "engine/core/Event.h"
#include "src/shared/util/Singleton.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::GameModes::TargetRange {

// The target range's UI holder: the map view panel and the hole options bar.
class TargetRangeUIManager : public Shared::Singleton<TargetRangeUIManager> {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangeUIManager")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapViewPanel> MapViewPanel;

  // The hole options bar's part the range uses.
  engine::Event<> OnCameraButtonSelectionToggled;
  void ShowOptionsBar(float animationTime);
  void HideOptionsBar(float animationTime);
  void ShowOptionsBarAnimated();
  void HideOptionsBarAnimated();
  void SetCameraButtonSelected(bool selected);
  void SetMapButtonLeftPadding(int padding);

  bool IsMapViewShown() const;
  void ToggleMapView(bool show);
};

}  // namespace Talvik::GameModes::TargetRange
