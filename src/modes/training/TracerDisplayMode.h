#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// Which shots' tracers the host asks to see.
enum class TracerDisplayMode : std::int32_t {
  Current = 0,
  LastFive = 1,
  LastTen = 2,
  ClubAndTarget = 3,
  All = 4,
};
TALVIK_ENUM_NAMES(TracerDisplayMode, Current, LastFive, LastTen, ClubAndTarget, All)

}  // namespace Talvik::GameModes::Training
