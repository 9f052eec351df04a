#pragma once

#include "engine/core/EnumNames.h"

namespace Talvik::Features::HoleMap {

// How the doglegs of a hole relate to each other.
enum class DoglegOrderType : int { NoOrder = 0, LeftRight = 1, LongShort = 2 };
TALVIK_ENUM_NAMES(DoglegOrderType, NoOrder, LeftRight, LongShort)

}  // namespace Talvik::Features::HoleMap
