#pragma once

#include "src/modes/hud/HoleOptionsBar.h"
#include "src/shared/util/Singleton.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::GameModes::DistanceRange {

// The distance range's panels, set in the scene.
class DistanceRangeUIManager : public Shared::Singleton<DistanceRangeUIManager> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeUIManager")
 public:
  // Scene data.
  engine::Ref<Features::MapView::MapViewPanel> MapViewPanel;
  engine::Ref<HUD::HoleOptionsBar> HoleOptionsBar;
};

}  // namespace Talvik::GameModes::DistanceRange
