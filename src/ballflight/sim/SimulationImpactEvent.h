#pragma once

#include <string>

namespace Talvik::Features::ShotSim {

// Declared for impact consumers; the simulator does not fill it.
struct SimulationImpactEvent {
  std::string ColliderTag;
  float ImpactSpeed = 0.0f;
};

}  // namespace Talvik::Features::ShotSim
