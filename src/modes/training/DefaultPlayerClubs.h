#pragma once

#include "src/shared/settings/GolfClubEnum.h"

namespace Talvik::GameModes {

// The default carry distance of every club, scaled by callers to the player's driver.
class DefaultPlayerClubs {
 public:
  // 0 for a club without entry (no club, the approach wedges, the mini driver).
  static float GetHitDistance(Shared::GolfClubEnum club);
};

}  // namespace Talvik::GameModes
