#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// Which distance the host measures shots by.
enum class DistanceMetricMode : std::int32_t {
  Carry = 0,
  Total = 1,
};
TALVIK_ENUM_NAMES(DistanceMetricMode, Carry, Total)

}  // namespace Talvik::GameModes::Training
