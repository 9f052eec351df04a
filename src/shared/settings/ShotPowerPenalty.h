#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// The terrain's power reduction; the value is the reduction in percent.
enum class ShotPowerPenalty : std::int32_t { None = 0, RoughPowerReduction = 5, BunkerPowerReduction = 20 };
TALVIK_ENUM_NAMES(ShotPowerPenalty, None, RoughPowerReduction, BunkerPowerReduction)

}  // namespace Talvik::Shared
