/*
 * Turns metric values into the number, text and label shown to the user. The Value methods convert
 * through Conversion, the String methods format that result, and the unit methods fetch a label
 * from Strings. Overloads without an explicit unit read it from Measurement and pass it on. Value
 * and label are chosen by separate switches, so a new unit has to be added to both or the number
 * appears with the wrong label.
 */
#include "src/shared/settings/GolfUnits.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"
#include "src/shared/host/Strings.h"
#include "src/shared/settings/Conversion.h"
#include "src/shared/settings/InvariantLowerCase.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/settings/NumberPattern.h"

namespace Talvik::Shared {
namespace {

// whole is the value cut toward zero and towardsNext is one step away from zero. For 2.5 whole is
// 2, even, and stays; for -3.5 whole is -3, odd, and becomes -4.
float EvenNeighbour(double whole, double towardsNext) {
  return static_cast<float>(std::fmod(whole, 2.0) == 0.0 ? whole : whole + towardsNext);
}

// The original's float rounding; see the class comment.
int RoundToInt(float value) {
  // A float converts to double exactly and modf splits it without rounding, so the comparison with
  // 0.5 detects true halves only.
  double whole = 0.0;
  const double fraction = std::modf(static_cast<double>(value), &whole);
  float rounded;
  // Written as a negation so that NaN takes this branch too; it passes through floor unchanged and
  // reaches the final conversion.
  if (!(value < 0.0f)) {
    rounded = fraction == 0.5 ? EvenNeighbour(whole, 1.0) : std::floor(value + 0.5f);
  } else {
    // Mirrors the branch above: -2.7 becomes ceil(-3.2), which is -3.
    rounded = fraction == -0.5 ? EvenNeighbour(whole, -1.0) : std::ceil(value - 0.5f);
  }
  // Integral already: FloorToInt only converts, giving INT_MIN for NaN and out-of-range.
  return engine::Mathf::FloorToInt(rounded);
}

std::string IntegerText(float value) { return std::to_string(RoundToInt(value)); }

// Truncation toward zero with the original's INT_MIN for values it cannot convert.
std::int32_t TruncateToInt(float value) {
  const double d = value;
  // Both bounds are exclusive and fit a double exactly, so -2147483648 passes and 2147483648 does
  // not. NaN fails both comparisons and is caught by the negation. The test must come before the
  // cast, which is undefined for values out of range.
  if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

}  // namespace

float GolfUnits::DistanceValue(float meters, DistanceUnitType unitType) {
  switch (unitType) {
    case DistanceUnitType::Meters:
      return meters;
    case DistanceUnitType::Feet:
      return Conversion::MetersToFeet(meters);
    case DistanceUnitType::Inches:
      return Conversion::MetersToInches(meters);
    default:
      return Conversion::MetersToYards(meters);
  }
}

float GolfUnits::DistanceInMeters(float distance, DistanceUnitType units) {
  switch (units) {
    case DistanceUnitType::Yards:
      return Conversion::YardsToMeters(distance);
    case DistanceUnitType::Feet:
      return Conversion::FeetToMeters(distance);
    case DistanceUnitType::Inches:
      return Conversion::InchesToMeters(distance);
    // The fallback differs from DistanceValue, which uses yards, so a unit outside the enumeration
    // does not convert back: 10 m becomes about 10.9 there and is returned here as 10.9 m.
    default:
      return distance;
  }
}

std::string GolfUnits::DistanceString(float meters, DistanceUnitType unitType, int decimalPlaces) {
  const float value = DistanceValue(meters, unitType);
  // Whole numbers take their own rounding path, so 2.5 gives "2". Passing through an integer also
  // drops the sign of a negative zero: -0.4 gives "0".
  if (decimalPlaces == 0) return IntegerText(value);
  return NumberPattern::Fixed(value, decimalPlaces);
}

std::string GolfUnits::DistanceString(float meters, bool isPutting, int decimalPlaces) {
  return DistanceString(meters, isPutting ? Measurement::PuttingDistanceUnitType() : Measurement::DistanceUnitType(),
                        decimalPlaces);
}

std::string GolfUnits::DistanceStringWithUnits(float meters, DistanceUnitType unitType, int decimalPlaces) {
  return DistanceString(meters, unitType, decimalPlaces) + " " + AbbreviatedDistanceUnitString(unitType);
}

std::string GolfUnits::DistanceStringWithUnits(float meters, bool isPutting, int decimalPlaces) {
  return DistanceStringWithUnits(
      meters, isPutting ? Measurement::PuttingDistanceUnitType() : Measurement::DistanceUnitType(), decimalPlaces);
}

std::string GolfUnits::AbbreviatedDistanceUnitString(DistanceUnitType unitType) {
  switch (unitType) {
    case DistanceUnitType::Meters:
      return Strings::Localized("lbl_meter");
    case DistanceUnitType::Feet:
      return Strings::Localized("lbl_foot");
    case DistanceUnitType::Inches:
      return Strings::Localized("lbl_inch");
    default:
      return Strings::Localized("lbl_yard");
  }
}

std::string GolfUnits::AbbreviatedDistanceUnitString() {
  return AbbreviatedDistanceUnitString(Measurement::DistanceUnitType());
}

std::string GolfUnits::DistanceUnitString(DistanceUnitType unitType) {
  // Starts as the yard key, which the default case leaves in place.
  const char* key = "common_yards_string";
  switch (unitType) {
    case DistanceUnitType::Meters:
      key = "common_meters_string";
      break;
    case DistanceUnitType::Feet:
      key = "common_feet_string";
      break;
    case DistanceUnitType::Inches:
      key = "common_inch_string";
      break;
    default:
      break;
  }
  // Lower-casing comes after the lookup because it applies to the translated text, not to the key.
  return InvariantLowerCase::ToLower(Strings::Localized(key));
}

float GolfUnits::SpeedValue(float mps, SpeedUnitType unitType) {
  switch (unitType) {
    case SpeedUnitType::KilometersPerHour:
      return Conversion::MpsToKmph(mps);
    case SpeedUnitType::MilesPerHour:
      return Conversion::MpsToMph(mps);
    default:
      return mps;
  }
}

// Rounds after the conversion: 10 m/s is about 22.37 mph and prints "22".
std::string GolfUnits::SpeedString(float mps, SpeedUnitType unitType) { return IntegerText(SpeedValue(mps, unitType)); }

std::string GolfUnits::SpeedUnitString(SpeedUnitType unitType) {
  switch (unitType) {
    case SpeedUnitType::KilometersPerHour:
      return Strings::Localized("lbl_kmh");
    case SpeedUnitType::MilesPerHour:
      return Strings::Localized("lbl_mph");
    default:
      return Strings::Localized("lbl_m_per_second");
  }
}

float GolfUnits::ElevationValue(float meters, ElevationUnitType unitType) {
  switch (unitType) {
    case ElevationUnitType::Yards:
      return Conversion::MetersToYards(meters);
    case ElevationUnitType::Feet:
      return Conversion::MetersToFeet(meters);
    case ElevationUnitType::Inches:
      return Conversion::MetersToInches(meters);
    case ElevationUnitType::Centimeters:
      return Conversion::MetersToCentimeters(meters);
    // Falls back to metres, unlike DistanceValue with its yards; ElevationUnitString falls back to
    // the metre label to match.
    default:
      return meters;
  }
}

std::string GolfUnits::ElevationString(float meters, ElevationUnitType unitType) {
  return IntegerText(ElevationValue(meters, unitType));
}

std::string GolfUnits::ElevationUnitString(ElevationUnitType unitType) {
  switch (unitType) {
    case ElevationUnitType::Yards:
      return Strings::Localized("lbl_yard");
    case ElevationUnitType::Feet:
      return Strings::Localized("lbl_foot");
    case ElevationUnitType::Inches:
      return Strings::Localized("lbl_inch");
    case ElevationUnitType::Centimeters:
      return Strings::Localized("lbl_cm");
    default:
      return Strings::Localized("lbl_meter");
  }
}

float GolfUnits::WindSpeedValue(float mps, MeasurementUnitType unitType) {
  // WindSpeedUnitString makes the same test for the label, so the two must change together.
  return unitType == MeasurementUnitType::Metric ? Conversion::MpsToKmph(mps) : Conversion::MpsToMph(mps);
}

std::string GolfUnits::WindSpeedString(float mps, MeasurementUnitType unitType) {
  return IntegerText(WindSpeedValue(mps, unitType));
}

std::string GolfUnits::WindSpeedUnitString(MeasurementUnitType unitType) {
  return Strings::Localized(unitType == MeasurementUnitType::Metric ? "golfsim_label_kph" : "golfsim_label_mph");
}

std::string GolfUnits::SpinUnitString() { return Strings::Localized("common_abbrev_revolutions_per_minute_string"); }

// Moves to the small unit of the same system, since height differences on a green are small.
ElevationUnitType GolfUnits::GetPuttingStateElevationUnit(ElevationUnitType unitType) {
  switch (unitType) {
    case ElevationUnitType::Yards:
    case ElevationUnitType::Feet:
    case ElevationUnitType::Inches:
      return ElevationUnitType::Inches;
    default:
      return ElevationUnitType::Centimeters;
  }
}

std::vector<std::string> GolfUnits::GetSplitPuttingElevationString(float meters, ElevationUnitType unitType) {
  const bool imperial = unitType == ElevationUnitType::Yards || unitType == ElevationUnitType::Feet ||
                        unitType == ElevationUnitType::Inches;
  // The negated comparison also sends negative values and NaN to centimetres: -2.5 m prints
  // "-250", and 0.456 m prints "46".
  if (unitType == ElevationUnitType::Meters && !(meters >= 1.0f)) {
    return {IntegerText(meters * 100.0f), Strings::Localized("lbl_cm")};
  }
  if (!imperial) return {NumberPattern::Format(meters, "0.0"), Strings::Localized("lbl_meter")};

  const float inches = Conversion::MetersToInches(meters);
  // Strictly greater, so exactly 12 inches stays "12" with the inch label. Negative heights never
  // pass this test and are shown in inches alone.
  if (inches > 12.0f) {
    // Cut rather than rounded, so that feet and inches come from the same whole number: 30.9
    // inches becomes 30, hence 2 feet and 6 inches. Rounding the inches separately could show 12
    // of them beside the feet.
    const std::int32_t n = TruncateToInt(inches);
    return {std::to_string(n / 12), Strings::Localized("lbl_foot"), std::to_string(n % 12),
            Strings::Localized("lbl_inch")};
  }
  return {IntegerText(inches), Strings::Localized("lbl_inch")};
}

std::vector<std::string> GolfUnits::GetPuttingElevationString(float meters) {
  return GetSplitPuttingElevationString(meters, Measurement::ElevationUnitType());
}

}  // namespace Talvik::Shared
