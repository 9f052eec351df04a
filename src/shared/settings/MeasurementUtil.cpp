/*
 * Reads unit choices from text through one shared enum parser, in two forms. The plain form
 * reports success as a bool and leaves the failure to the caller; the other goes through OrDefault
 * and yields a usable value either way. No state is kept, so the calls are independent of each
 * other.
 */
#include "src/shared/settings/MeasurementUtil.h"

#include "src/shared/settings/SettingsTextParsing.h"

namespace Talvik::Shared {
namespace {

// On failure the fallback itself is returned, not the local, so the result does not depend on what
// a failed parse leaves in value. E is deduced from the fallback, which ties the member names
// being matched to the caller's enum.
template <class E>
E OrDefault(std::string_view text, E fallback) {
  E value = fallback;
  return SettingsTextParsing::TryParseEnum(text, value) ? value : fallback;
}

}  // namespace

bool MeasurementUtil::ParseMeasurementUnitType(std::string_view text, MeasurementUnitType& value) {
  return SettingsTextParsing::TryParseEnum(text, value);
}
bool MeasurementUtil::ParseDistanceUnitType(std::string_view text, DistanceUnitType& value) {
  return SettingsTextParsing::TryParseEnum(text, value);
}
bool MeasurementUtil::ParseElevationUnitType(std::string_view text, ElevationUnitType& value) {
  return SettingsTextParsing::TryParseEnum(text, value);
}
bool MeasurementUtil::ParseSpeedUnitType(std::string_view text, SpeedUnitType& value) {
  return SettingsTextParsing::TryParseEnum(text, value);
}

MeasurementUnitType MeasurementUtil::ParseMeasurementUnitTypeOrDefault(std::string_view text,
                                                                       MeasurementUnitType fallback) {
  return OrDefault(text, fallback);
}
DistanceUnitType MeasurementUtil::ParseDistanceUnitTypeOrDefault(std::string_view text, DistanceUnitType fallback) {
  return OrDefault(text, fallback);
}
ElevationUnitType MeasurementUtil::ParseElevationUnitTypeOrDefault(std::string_view text, ElevationUnitType fallback) {
  return OrDefault(text, fallback);
}
SpeedUnitType MeasurementUtil::ParseSpeedUnitTypeOrDefault(std::string_view text, SpeedUnitType fallback) {
  return OrDefault(text, fallback);
}

}  // namespace Talvik::Shared
