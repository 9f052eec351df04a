/*
 * Names the kinds of physics event with fixed 32-bit values, from collision to the three trigger
 * phases.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Features::ShotSim {

enum class PhysicsEventType : std::int32_t { Collision = 0, TriggerEnter = 1, TriggerStay = 2, TriggerExit = 3 };
TALVIK_ENUM_NAMES(PhysicsEventType, Collision, TriggerEnter, TriggerStay, TriggerExit)

}  // namespace Talvik::Features::ShotSim
