#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// Ground surfaces; terrain-type colliders carry tags of the same names (TerrainTypeExtensions).
enum class TerrainType : std::int32_t {
  Unknown = 0,
  Green = 1,
  Fairway = 2,
  Fringe = 3,
  Rough = 4,
  Sand = 5,
  Teebox = 6,
  Path = 7,
  Mulch = 8,
  Water = 9,
  Rough2 = 10,
  Cliff = 11,
};
TALVIK_ENUM_NAMES(TerrainType, Unknown, Green, Fairway, Fringe, Rough, Sand, Teebox, Path, Mulch, Water, Rough2, Cliff)

}  // namespace Talvik::Shared
