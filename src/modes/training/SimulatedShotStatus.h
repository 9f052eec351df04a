/*
 * Names the possible outcomes of a shot and sorts them into in bounds and hazard or out of bounds.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::GameModes::Training {

// Where a simulated shot came to rest.
enum class SimulatedShotStatus : std::int32_t {
  None = 0,
  InBounds = 1,
  OutOfBounds = 2,
  WaterHazard = 3,
  TreeHazard = 4,
  RockFoliageHazard = 5,
};
TALVIK_ENUM_NAMES(SimulatedShotStatus, None, InBounds, OutOfBounds, WaterHazard, TreeHazard, RockFoliageHazard)

struct ShotResultExtensions {
  static bool IsInBounds(SimulatedShotStatus status) { return status == SimulatedShotStatus::InBounds; }
  // Not the opposite of IsInBounds: None, the value before a status is set, answers false to both.
  // A new hazard value has to be added to this list to count.
  static bool IsHazardOrOutOfBounds(SimulatedShotStatus status) {
    return status == SimulatedShotStatus::OutOfBounds || status == SimulatedShotStatus::WaterHazard ||
           status == SimulatedShotStatus::TreeHazard || status == SimulatedShotStatus::RockFoliageHazard;
  }
};

}  // namespace Talvik::GameModes::Training
