/*
 * These are the shot metrics as an enum with fixed 32-bit values, paired with a name table made by
 * TALVIK_ENUM_NAMES.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Talvik::Features::ShotMetrics {

// The values are written out, so moving a line does not renumber a metric. Proximity holds 10,
// between ClubSpeed and FaceToPath, outside the otherwise alphabetical order.
enum class MetricType : std::int32_t {
  ApexHeight = 0,
  AttackAngle = 1,
  Backspin = 2,
  BallSpeed = 3,
  CarryDeviationAngle = 4,
  CarryDeviationDistance = 5,
  CarryDistance = 6,
  ClubFace = 7,
  ClubPath = 8,
  ClubSpeed = 9,
  Proximity = 10,
  FaceToPath = 11,
  LaunchAngle = 12,
  LaunchDirection = 13,
  Sidespin = 14,
  SmashFactor = 15,
  SpinAxis = 16,
  SpinRate = 17,
  TotalDeviationAngle = 18,
  TotalDeviationDistance = 19,
  TotalDistance = 20,
};
// Repeats the enumerators by name, so adding or renaming a metric means editing both lists.
TALVIK_ENUM_NAMES(MetricType, ApexHeight, AttackAngle, Backspin, BallSpeed, CarryDeviationAngle,
                  CarryDeviationDistance, CarryDistance, ClubFace, ClubPath, ClubSpeed, Proximity, FaceToPath,
                  LaunchAngle, LaunchDirection, Sidespin, SmashFactor, SpinAxis, SpinRate, TotalDeviationAngle,
                  TotalDeviationDistance, TotalDistance)

}  // namespace Talvik::Features::ShotMetrics
