#pragma once

#include <string>
#include <vector>

#include "src/shared/settings/DistanceUnitType.h"
#include "src/shared/settings/ElevationUnitType.h"
#include "src/shared/settings/MeasurementUnitType.h"
#include "src/shared/settings/SpeedUnitType.h"

namespace Talvik::Shared {

// The one place where metres and metres per second become what the user reads: the value in
// the user's (or the given) unit, its text, and the localized unit label. Units come from
// Measurement at each call; labels are asked of the host at each call, never cached.
//
// Integer texts round as the original did: an exact half goes to the even neighbour, any
// other value to floor(v + 0.5) (ceiling(v - 0.5) below zero) with the addition in single
// precision, so 2.5 -> "2", 3.5 -> "4", and the rare sums that round up in float do too
// (0.49999997 -> "1"). NaN, the infinities and values outside the 32-bit range print
// "-2147483648", the original's conversion result.
//
// Unit values outside an enumeration never fail: each operation falls back as documented.
class GolfUnits {
 public:
  // Yards for any value that is not Meters, Feet or Inches.
  static float DistanceValue(float meters, DistanceUnitType unitType);
  // Meters (unchanged) for any value that is not Yards, Feet or Inches.
  static float DistanceInMeters(float distance, DistanceUnitType units);
  // 0 decimals: integer rounding; otherwise exactly that many (NumberPattern::Fixed). A
  // negative count is a caller error (std::invalid_argument).
  static std::string DistanceString(float meters, DistanceUnitType unitType, int decimalPlaces);
  // In the putting distance unit when isPutting, else in the general one.
  static std::string DistanceString(float meters, bool isPutting, int decimalPlaces);
  static std::string DistanceStringWithUnits(float meters, DistanceUnitType unitType, int decimalPlaces);
  static std::string DistanceStringWithUnits(float meters, bool isPutting, int decimalPlaces);
  // "lbl_meter", "lbl_yard", "lbl_foot", "lbl_inch"; the yard label for any other value.
  static std::string AbbreviatedDistanceUnitString(DistanceUnitType unitType);
  static std::string AbbreviatedDistanceUnitString();
  // The long unit name in lower case; yards for any other value.
  static std::string DistanceUnitString(DistanceUnitType unitType);

  static float SpeedValue(float mps, SpeedUnitType unitType);
  static std::string SpeedString(float mps, SpeedUnitType unitType);
  static std::string SpeedUnitString(SpeedUnitType unitType);

  static float ElevationValue(float meters, ElevationUnitType unitType);
  static std::string ElevationString(float meters, ElevationUnitType unitType);
  static std::string ElevationUnitString(ElevationUnitType unitType);

  // km/h for Metric, mph for everything else.
  static float WindSpeedValue(float mps, MeasurementUnitType unitType);
  static std::string WindSpeedString(float mps, MeasurementUnitType unitType);
  static std::string WindSpeedUnitString(MeasurementUnitType unitType);

  static std::string SpinUnitString();

  // Inches for Yards, Feet and Inches; Centimeters otherwise.
  static ElevationUnitType GetPuttingStateElevationUnit(ElevationUnitType unitType);
  // Numbers and labels alternating: [cm, "lbl_cm"] below a metre in Meters, [m "0.0",
  // "lbl_meter"] for Meters, Centimeters and values outside the enumeration, and in the
  // other units [feet, "lbl_foot", inches, "lbl_inch"] above 12 inches, else [inches, "lbl_inch"].
  static std::vector<std::string> GetSplitPuttingElevationString(float meters, ElevationUnitType unitType);
  static std::vector<std::string> GetPuttingElevationString(float meters);
};

}  // namespace Talvik::Shared
