#pragma once

#include "engine/core/EnumNames.h"

namespace Talvik::Features::Targeting {

enum class ShotTargeterMode { Default = 0, Putting = 1 };
TALVIK_ENUM_NAMES(ShotTargeterMode, Default, Putting)

// The derived aim values; copied on read.
struct ShotTargeterValues {
  float PlayerTargetDistanceMeters = 0;   // horizontal
  float PlayerTargetElevationMeters = 0;  // target height minus player height
  float TargetPinDistanceMeters = 0;      // horizontal
  float TargetPinElevationMeters = 0;     // pin height minus target height
  bool IsRightOfFlag = false;             // right of the player-to-pin line, seen from the player
};

}  // namespace Talvik::Features::Targeting
