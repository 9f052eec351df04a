/*
 * Lists the kinds of session and registers their names.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

enum class SessionType { GolfSimulator = 0, DistanceRange = 1, TargetRange = 2, WarmUp = 3, OnCoursePractice = 4 };
// A new enumerator has to be added here as well.
TALVIK_ENUM_NAMES(SessionType, GolfSimulator, DistanceRange, TargetRange, WarmUp, OnCoursePractice)

}  // namespace Talvik::Shared
