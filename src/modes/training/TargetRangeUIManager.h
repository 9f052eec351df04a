#pragma once

#include "src/modes/hud/HoleOptionsBar.h"
#include "src/shared/util/Singleton.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::GameModes::TargetRange {

// The target range's UI holder: the map view panel and the hole options bar.
class TargetRangeUIManager : public Shared::Singleton<TargetRangeUIManager> {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangeUIManager")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapViewPanel> MapViewPanel;
  engine::Ref<GameModes::HoleOptionsBar> HoleOptionsBar;

  bool IsMapViewShown() const;
  void ToggleMapView(bool show);
};

}  // namespace Talvik::GameModes::TargetRange
