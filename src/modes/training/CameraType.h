#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// The range camera states the host hears of and can ask for.
enum class CameraType : std::int32_t {
  Perspective = 0,
  Orthographic = 1,
  FollowBall = 2,
  DistanceControl = 3,
  Trajectory = 4,
};
TALVIK_ENUM_NAMES(CameraType, Perspective, Orthographic, FollowBall, DistanceControl, Trajectory)

}  // namespace Talvik::GameModes::Training
