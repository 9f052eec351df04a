#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// The host's view choice, turned into a camera type on receipt.
enum class ViewMode : std::int32_t {
  ShotMap = 0,
  Overhead = 1,
  Trajectory = 2,
  DistanceControl = 3,
};
TALVIK_ENUM_NAMES(ViewMode, ShotMap, Overhead, Trajectory, DistanceControl)

}  // namespace Talvik::GameModes::Training
