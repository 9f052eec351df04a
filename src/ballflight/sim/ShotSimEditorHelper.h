#pragma once

#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim {

// Developer drawing of a simulated path.
class ShotSimEditorHelper {
 public:
  // One debug segment per snapshot after the first, from the previous snapshot's position, red
  // for steps of the own flight model and yellow otherwise, plus a 0.1 m tick straight up from
  // the previous position in the same colour; kept `duration` seconds.
  static void DebugDraw(const SimulationResult* sim, float duration);
};

}  // namespace Talvik::Features::ShotSim
