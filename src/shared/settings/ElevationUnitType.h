/*
 * Values 0 to 3 match the distance units; centimetres exist only here, as 4.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

enum class ElevationUnitType : std::int32_t { Meters = 0, Yards = 1, Feet = 2, Inches = 3, Centimeters = 4 };
TALVIK_ENUM_NAMES(ElevationUnitType, Meters, Yards, Feet, Inches, Centimeters)

}  // namespace Talvik::Shared
