#pragma once

#include "engine/core/GameObject.h"
#include "src/shared/ui/UIAnimatedPanelBehavior.h"

namespace Talvik::GameModes::GolfSim {

// A short banner saying whether the next shot is a putt or a chip.
class ShotModeText final : public Shared::UIAnimatedPanelBehavior {
  TALVIK_TYPE("Talvik.GameModes.GolfSim.ShotModeText")
 public:
  // Scene data.
  engine::Ref<engine::GameObject> _puttingText;
  engine::Ref<engine::GameObject> _chippingText;

  // Shows the banner anew for the default duration.
  void ShowShotModeText(bool nowPutting);
};

}  // namespace Talvik::GameModes::GolfSim
