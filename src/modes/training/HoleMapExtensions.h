#pragma once

#include "engine/math/Vector3.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/modes/training/GreenDistances.h"

namespace Talvik::GameModes::Training {

struct HoleMapExtensions {
  // Along the line from the player to the active pin: the green area's near edge, the pin and
  // the far edge; 0 for an edge no ray meets, all 0 without a pin.
  static GreenDistances GetGreenDistancesForPlayer(const Features::HoleMap::IHoleMap& holeMap,
                                                   const engine::Vector3& playerPosition);
};

}  // namespace Talvik::GameModes::Training
