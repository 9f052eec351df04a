/*
 * Declares stateless conversions from message text to the four unit enums, for callers that must
 * react to bad text and for callers that just need a value.
 */
#pragma once

#include <string_view>

#include "src/shared/settings/DistanceUnitType.h"
#include "src/shared/settings/ElevationUnitType.h"
#include "src/shared/settings/MeasurementUnitType.h"
#include "src/shared/settings/SpeedUnitType.h"

namespace Talvik::Shared {

// The enumeration text of the unit messages (a member name spelled exactly, or a number).
// Nothing here logs.
struct MeasurementUtil {
  // The bool is the sole sign of failure, so test it before using value. Success does not mean
  // that the user may choose the unit; SettingsNativeInterface checks that separately.
  static bool ParseMeasurementUnitType(std::string_view text, MeasurementUnitType& value);
  static bool ParseDistanceUnitType(std::string_view text, DistanceUnitType& value);
  static bool ParseElevationUnitType(std::string_view text, ElevationUnitType& value);
  static bool ParseSpeedUnitType(std::string_view text, SpeedUnitType& value);

  // A failed parse cannot be told from text that names the fallback; use the bool form where the
  // difference matters.
  static MeasurementUnitType ParseMeasurementUnitTypeOrDefault(std::string_view text, MeasurementUnitType fallback);
  static DistanceUnitType ParseDistanceUnitTypeOrDefault(std::string_view text, DistanceUnitType fallback);
  static ElevationUnitType ParseElevationUnitTypeOrDefault(std::string_view text, ElevationUnitType fallback);
  static SpeedUnitType ParseSpeedUnitTypeOrDefault(std::string_view text, SpeedUnitType fallback);
};

}  // namespace Talvik::Shared
