#pragma once

#include "src/modes/hud/HoleOptionsBar.h"
#include "src/shared/util/Singleton.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::GameModes::DistanceRange {

// The distance range's UI holder: the map view panel and the hole options bar.
class DistanceRangeUIManager : public Shared::Singleton<DistanceRangeUIManager> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeUIManager")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapViewPanel> MapViewPanel;
  engine::Ref<GameModes::HoleOptionsBar> HoleOptionsBar;

  bool IsMapViewShown() const;
  void ToggleMapView(bool show);
};

}  // namespace Talvik::GameModes::DistanceRange
