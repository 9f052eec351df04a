/*
 * The name list repeats the enumerators, so a new unit belongs in both.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

enum class DistanceUnitType : std::int32_t { Meters = 0, Yards = 1, Feet = 2, Inches = 3 };
TALVIK_ENUM_NAMES(DistanceUnitType, Meters, Yards, Feet, Inches)

}  // namespace Talvik::Shared
