/*
 * Numbers the analytics events and registers their names. The enum fixes each value, and the macro
 * below it takes the same names in the same order.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// Values are written out, so moving a line changes no number.
enum class AnalyticsEventType {
  RoundStarted = 0,
  RoundCompleted = 1,
  RoundCancelled = 2,
  HoleStarted = 3,
  HoleCompleted = 4,
  HoleForfeited = 5,
  ShotTaken = 6,
  SettingsChanged = 7,
  SoundToggled = 8,
  TargetRangeStarted = 9,
  TargetRangeStopped = 10,
  TargetRangeProgress = 11,
  TargetRangeShotTaken = 12,
  DistanceRangeStarted = 13,
  DistanceRangeStopped = 14,
  DistanceRangeProgress = 15,
  DistanceRangeShotTaken = 16,
  SessionStarted = 17,
  SessionEnded = 18,
};
// A new event has to be added here as well as above.
TALVIK_ENUM_NAMES(AnalyticsEventType, RoundStarted, RoundCompleted, RoundCancelled, HoleStarted, HoleCompleted,
                  HoleForfeited, ShotTaken, SettingsChanged, SoundToggled, TargetRangeStarted, TargetRangeStopped,
                  TargetRangeProgress, TargetRangeShotTaken, DistanceRangeStarted, DistanceRangeStopped,
                  DistanceRangeProgress, DistanceRangeShotTaken, SessionStarted, SessionEnded)

}  // namespace Talvik::Shared
