/*
 * Names the three units a speed can be given in, with fixed numeric values.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

enum class SpeedUnitType : std::int32_t { MetersPerSecond = 0, KilometersPerHour = 1, MilesPerHour = 2 };
TALVIK_ENUM_NAMES(SpeedUnitType, MetersPerSecond, KilometersPerHour, MilesPerHour)

}  // namespace Talvik::Shared
