#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Features::ShotSim {

// Who moves the simulated ball: nobody (at rest, simulation over), the own flight and bounce
// model, or the engine's rigid-body physics.
enum class PhysicsMode : std::int32_t { None = 0, TalvikPhysics = 1, EnginePhysics = 2 };
TALVIK_ENUM_NAMES(PhysicsMode, None, TalvikPhysics, EnginePhysics)

}  // namespace Talvik::Features::ShotSim
