/*
 * Turns a terrain penalty into a percentage or a power multiplier; only the multiplier heeds the
 * game setting.
 */
#include "src/shared/settings/ShotPowerPenaltyExtensions.h"

#include <cstdint>

#include "src/shared/settings/GameSettings.h"

namespace Talvik::Shared {

int ShotPowerPenaltyExtensions::PowerReduction(ShotPowerPenalty penalty) {
  switch (penalty) {
    case ShotPowerPenalty::RoughPowerReduction:
      return 5;
    case ShotPowerPenalty::BunkerPowerReduction:
      return 20;
    default:
      return 0;
  }
}

float ShotPowerPenaltyExtensions::ShotPowerModifier(ShotPowerPenalty penalty) {
  if (!GameSettings::UseTerrainPenalty()) return 1.0f;
  // Rough's 5 gives 1 - 5 / 100 = 0.95, and bunker's 20 gives 0.8.
  return 1.0f - static_cast<float>(static_cast<std::int32_t>(penalty)) / 100.0f;
}

}  // namespace Talvik::Shared
