#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// The wind level of a course; the wind manager turns it into a velocity.
enum class WindConditions : std::int32_t { None = 0, Low = 1, Medium = 2, High = 3 };
TALVIK_ENUM_NAMES(WindConditions, None, Low, Medium, High)

}  // namespace Talvik::Shared
