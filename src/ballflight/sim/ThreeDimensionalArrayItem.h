#pragma once

#include <cstdint>

#include "engine/io/JsonField.h"

namespace Talvik::Features::ShotSim {

// One stored cell of the drive estimate table.
struct ThreeDimensionalArrayItem {
  std::int32_t Index0 = 0;  // spin
  std::int32_t Index1 = 0;  // elevation
  std::int32_t Index2 = 0;  // distance
  float Value = 0.0f;       // -1 when missing
  bool HasValue = false;

  TALVIK_JSON_FIELDS(ThreeDimensionalArrayItem, Index0, Index1, Index2, Value, HasValue)
};

}  // namespace Talvik::Features::ShotSim
