#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// Which player's offset is in force: right- or left-handed.
enum class DisplayOffsetMode : std::int32_t { Right = 0, Left = 1 };
TALVIK_ENUM_NAMES(DisplayOffsetMode, Right, Left)

}  // namespace Talvik::Shared
