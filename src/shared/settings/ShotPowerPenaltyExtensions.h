#pragma once

#include "src/shared/settings/ShotPowerPenalty.h"

namespace Talvik::Shared {

struct ShotPowerPenaltyExtensions {
  // 5 for rough, 20 for bunker, 0 for anything else.
  static int PowerReduction(ShotPowerPenalty penalty);
  // 1 - value / 100 while the terrain penalty is on, else 1. The enum's value is used as it
  // is, so an undefined 7 gives 0.93.
  static float ShotPowerModifier(ShotPowerPenalty penalty);
};

}  // namespace Talvik::Shared
