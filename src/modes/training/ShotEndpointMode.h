#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// Which shots' end points the host asks to see.
enum class ShotEndpointMode : std::int32_t {
  Current = 0,
  ClubAndTarget = 1,
  All = 2,
};
TALVIK_ENUM_NAMES(ShotEndpointMode, Current, ClubAndTarget, All)

}  // namespace Talvik::GameModes::Training
