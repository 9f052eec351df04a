/*
 * Turns one metric of a shot into display text in two stages: choose the raw number, then convert
 * and format it. Metrics in the dynamic set are read from the simulated metrics when those are
 * supplied; otherwise the value comes from the launch or putt record, found by its runtime type.
 * MetaInfo's table then drives the name, unit conversion, unit text and number format, so these
 * stay consistent for a metric. A missing reading travels through as an empty optional instead of
 * becoming zero. Nothing is cached between calls; unit settings are read each time.
 */
#include "src/ballflight/sim/ShotMetrics.h"

#include <array>
#include <cmath>

#include "engine/core/TypeName.h"
#include "engine/math/Mathf.h"
#include "src/shared/host/Strings.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/settings/GolfUnits.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/settings/NumberPattern.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotMetrics {

namespace {

using Kind = ShotMetrics::UnitMetaType;
using Style = ShotMetrics::FormatStyle;
using Info = ShotMetrics::MetricMetaInfo;

// Indexed by MetricType.
constexpr std::array<Info, 21> MetricTable{{
    {Kind::Distance, Style::Integer, "golf_lbl_apex_height"},
    {Kind::VerticalAngle, Style::SingleDecimal, "golf_lbl_attack_angle"},
    {Kind::Spin, Style::Integer, "golf_lbl_back_spin"},
    {Kind::Speed, Style::SingleDecimal, "golf_lbl_ball_speed"},
    {Kind::HorizontalAnglePositiveR, Style::SingleDecimal, "golf_lbl_carry_deviation"},
    {Kind::Distance, Style::SingleDecimal, "golf_lbl_carry_deviation"},
    {Kind::Distance, Style::SingleDecimal, "golf_lbl_carry_distance"},
    {Kind::HorizontalAnglePositiveR, Style::SingleDecimal, "golf_lbl_club_face"},
    {Kind::HorizontalAnglePositiveR, Style::SingleDecimal, "golf_lbl_metric_ball_flights_club_path"},
    {Kind::Speed, Style::SingleDecimal, "golf_lbl_club_speed"},
    {Kind::Distance, Style::SingleDecimal, "golf_lbl_distance_to_pin"},
    {Kind::HorizontalAnglePositiveR, Style::SingleDecimal, "golf_lbl_face_to_path"},
    {Kind::Angle, Style::SingleDecimal, "golf_lbl_launch_angle"},
    {Kind::HorizontalAnglePositiveR, Style::SingleDecimal, "golf_lbl_launch_direction"},
    {Kind::HorizontalSpin, Style::Integer, "golf_lbl_side_spin"},
    {Kind::Scalar, Style::DoubleDecimal, "golf_lbl_smash_factor"},
    {Kind::HorizontalAnglePositiveL, Style::SingleDecimal, "golf_lbl_spin_axis"},
    {Kind::Spin, Style::Integer, "golf_lbl_spin_rate"},
    {Kind::HorizontalAnglePositiveR, Style::SingleDecimal, "golf_lbl_total_deviation"},
    {Kind::Distance, Style::SingleDecimal, "golf_lbl_total_deviation"},
    {Kind::Distance, Style::SingleDecimal, "golf_lbl_total_distance"},
}};

// Pi / 180, since the spin axis is in degrees while std::cos and std::sin take radians.
constexpr float DegToRad = 0.017453292f;

// The cases match the set in DynamicMetrics. A metric added to that set without a case here would
// yield no value whenever simulated metrics are supplied, because the caller does not fall back to
// the record.
std::optional<float> SimulatedValue(MetricType metric, const SimulatedShotMetrics& m) {
  switch (metric) {
    case MetricType::Proximity: return m.Proximity;
    case MetricType::ApexHeight: return m.ApexHeight;
    case MetricType::TotalDistance: return m.TotalDistance;
    case MetricType::CarryDistance: return m.CarryDistance;
    case MetricType::TotalDeviationDistance: return m.TotalDeviationDistance;
    case MetricType::CarryDeviationDistance: return m.CarryDeviationDistance;
    case MetricType::TotalDeviationAngle: return m.TotalDeviationAngle;
    case MetricType::CarryDeviationAngle: return m.CarryDeviationAngle;
    default: return std::nullopt;
  }
}

// Works in two passes so that club metrics survive a record without ball data. Flight metrics such
// as CarryDistance have no case in either switch and give no value.
std::optional<float> LaunchValue(MetricType metric, const Shared::FullLaunchDataDTO& launch) {
  // An empty club record stands in for a missing one, so absent optional readings flow out as no
  // value without a check in each case.
  const Shared::DeviceLaunchClubDataDTO club = launch.clubDataDTO.value_or(Shared::DeviceLaunchClubDataDTO{});
  switch (metric) {
    case MetricType::AttackAngle: return club.attackAngle;
    case MetricType::ClubFace: return club.clubAngleFace;
    case MetricType::ClubPath: return club.clubAnglePath;
    case MetricType::ClubSpeed: return club.clubHeadSpeed;
    case MetricType::FaceToPath:
      // Both angles are needed, as a difference with one side missing would look like a real
      // reading. A face of 2.0 and a path of -1.5 give 3.5.
      if (club.clubAngleFace && club.clubAnglePath) return *club.clubAngleFace - *club.clubAnglePath;
      return std::nullopt;
    // Handled before the ball guard because GetSmashFactor checks for both ball and club data
    // itself.
    case MetricType::SmashFactor: return ShotMetrics::GetSmashFactor(launch);
    default: break;
  }
  // A record without its ball data has no ball metrics.
  if (!launch.ballDataDTO) return std::nullopt;
  const Shared::DeviceLaunchBallDataDTO& ball = *launch.ballDataDTO;
  switch (metric) {
    // Splits the total spin by the tilt of its axis. With 3000 rpm and an axis of 10 degrees,
    // backspin is about 2954 and sidespin about 521; a negative axis flips only the sidespin's
    // sign.
    case MetricType::Backspin: return ball.totalSpin * std::cos(ball.spinAxis * DegToRad);
    case MetricType::Sidespin: return ball.totalSpin * std::sin(ball.spinAxis * DegToRad);
    case MetricType::BallSpeed: return ball.ballSpeed;
    case MetricType::LaunchAngle: return ball.launchAngle;
    case MetricType::LaunchDirection: return ball.launchDirection;
    case MetricType::SpinAxis: return ball.spinAxis;
    case MetricType::SpinRate: return ball.totalSpin;
    default: return std::nullopt;
  }
}

// A putt supplies just these three readings; other metrics, club ones included, give no value.
std::optional<float> PuttValue(MetricType metric, const Shared::FullPuttDataDTO& putt) {
  if (!putt.puttDataDTO) return std::nullopt;
  switch (metric) {
    case MetricType::LaunchDirection: return putt.puttDataDTO->launchDirection;
    case MetricType::LaunchAngle: return putt.puttDataDTO->launchAngle;
    case MetricType::BallSpeed: return putt.puttDataDTO->ballSpeed;
    default: return std::nullopt;
  }
}

// Relies on typeid of a polymorphic reference giving the runtime type. The text after the last
// "::" is kept, so "A::B" becomes "B".
std::string UnqualifiedTypeName(const Shared::BaseFullShotDataDTO& record) {
  const std::string name = engine::Demangle(typeid(record).name());
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Value conversion and unit text both choose their unit here. They must be given the same isPutt,
// or the number and its unit could disagree.
Shared::DistanceUnitType DistanceUnit(bool isPutt) {
  return isPutt ? Shared::Measurement::PuttingDistanceUnitType() : Shared::Measurement::DistanceUnitType();
}

}  // namespace

const std::set<MetricType>& ShotMetrics::DynamicMetrics() {
  static const std::set<MetricType> dynamic{
      MetricType::Proximity,           MetricType::ApexHeight,
      MetricType::TotalDistance,       MetricType::CarryDistance,
      MetricType::TotalDeviationDistance, MetricType::CarryDeviationDistance,
      MetricType::TotalDeviationAngle, MetricType::CarryDeviationAngle,
  };
  return dynamic;
}

bool ShotMetrics::IsDynamicMetric(MetricType metric) { return DynamicMetrics().contains(metric); }

ShotMetrics::MetricMetaInfo ShotMetrics::MetaInfo(MetricType metric) {
  // A negative enumerator becomes a huge unsigned index, so the single comparison below rejects
  // values on both sides of the table.
  const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(metric));
  if (index < MetricTable.size()) return MetricTable[index];
  return {Kind::Distance, Style::Integer, ""};
}

LocalizedMetricValue ShotMetrics::GetMetricFromShot(MetricType metricType, const Shared::BaseFullShotDataDTO* shotData,
                                                    const SimulatedShotMetrics* simulatedShotMetrics) {
  // A null shot makes the cast null too, so it counts as not a putt and uses the general distance
  // unit.
  const bool isPutt = dynamic_cast<const Shared::FullPuttDataDTO*>(shotData) != nullptr;
  const std::optional<float> raw = GetRawMetricValue(metricType, shotData, simulatedShotMetrics);
  LocalizedMetricValue result;
  result.Name = GetLocalizedMetricName(metricType);
  result.Value = GetLocalizedMetricValue(metricType, raw, isPutt);
  // Filled in even when the value is missing, so a caller can still show the unit beside an empty
  // reading.
  result.Unit = GetLocalizedMetricUnit(metricType, isPutt);
  return result;
}

std::optional<float> ShotMetrics::GetRawMetricValue(MetricType metricType, const Shared::BaseFullShotDataDTO* shotData,
                                                    const SimulatedShotMetrics* shotMetrics) {
  // Comes before the null check, so simulated metrics work without any record and take precedence
  // over one.
  if (shotMetrics && IsDynamicMetric(metricType)) return SimulatedValue(metricType, *shotMetrics);
  if (!shotData) return std::nullopt;
  if (const auto* launch = dynamic_cast<const Shared::FullLaunchDataDTO*>(shotData)) return LaunchValue(metricType, *launch);
  if (const auto* putt = dynamic_cast<const Shared::FullPuttDataDTO*>(shotData)) return PuttValue(metricType, *putt);
  Shared::TLog::LogError("Unrecognized ShotType: " + UnqualifiedTypeName(*shotData));
  return std::nullopt;
}

std::string ShotMetrics::GetLocalizedMetricName(MetricType metricType) {
  const std::string_view key = MetaInfo(metricType).LocalizationKey;
  if (key.empty()) return "";
  return Shared::Strings::Localized(std::string(key));
}

std::optional<std::string> ShotMetrics::GetLocalizedMetricValue(MetricType metricType, std::optional<float> rawValue,
                                                                bool isPutt) {
  if (!rawValue) return std::nullopt;
  float value = *rawValue;
  switch (MetaInfo(metricType).UnitMetaType) {
    // Only speeds and distances are converted; spin, angles and ratios are printed in the record's
    // own units.
    case Kind::Speed:
      value = Shared::GolfUnits::SpeedValue(value, Shared::Measurement::SpeedUnitType());
      break;
    case Kind::Distance:
      value = Shared::GolfUnits::DistanceValue(value, DistanceUnit(isPutt));
      break;
    default:
      break;
  }
  return GetFormattedMetricValue(value, metricType);
}

std::optional<std::string> ShotMetrics::GetLocalizedMetricUnit(MetricType metricType, bool isPutt) {
  switch (MetaInfo(metricType).UnitMetaType) {
    case Kind::Distance: return Shared::GolfUnits::AbbreviatedDistanceUnitString(DistanceUnit(isPutt));
    case Kind::Speed: return Shared::GolfUnits::SpeedUnitString(Shared::Measurement::SpeedUnitType());
    case Kind::Spin:
    case Kind::HorizontalSpin: return Shared::GolfUnits::SpinUnitString();
    // Angles carry their degree sign inside the value text, and a scalar has no unit.
    default: return std::nullopt;
  }
}

std::optional<float> ShotMetrics::GetSmashFactor(const Shared::FullLaunchDataDTO& launchShotData) {
  if (!launchShotData.ballDataDTO || !launchShotData.clubDataDTO) return std::nullopt;
  const std::optional<float>& clubSpeed = launchShotData.clubDataDTO->clubHeadSpeed;
  // An exact zero would make the ratio infinite. Otherwise a ball speed of 150 over a club speed
  // of 100 gives 1.5, later printed as 1.50.
  if (!clubSpeed || *clubSpeed == 0.0f) return std::nullopt;
  return launchShotData.ballDataDTO->ballSpeed / *clubSpeed;
}

std::string ShotMetrics::GetFormattedMetricValue(float metricValue, MetricType metricType) {
  const MetricMetaInfo info = MetaInfo(metricType);
  const bool horizontal = info.UnitMetaType == Kind::HorizontalSpin ||
                          info.UnitMetaType == Kind::HorizontalAnglePositiveL ||
                          info.UnitMetaType == Kind::HorizontalAnglePositiveR;
  // Horizontal metrics show direction by letter, so the minus sign is dropped from the digits. The
  // signed metricValue is still needed below to pick that letter.
  const float printed = horizontal ? std::fabs(metricValue) : metricValue;

  std::string text;
  float threshold = 0.0f;
  switch (info.FormatStyle) {
    case Style::Integer:
      text = Shared::NumberPattern::Format(engine::Mathf::Round(printed), "###0");
      break;
    case Style::SingleDecimal:
      text = Shared::NumberPattern::Format(printed, "###0.0");
      // A horizontal angle smaller than 0.1 either way gets no letter: 0.04 prints as 0.0°.
      threshold = 0.1f;
      break;
    case Style::DoubleDecimal:
      text = Shared::NumberPattern::Format(printed, "###0.00");
      threshold = 0.01f;
      break;
  }

  const bool left = metricValue >= threshold;
  const bool right = metricValue <= -threshold;
  switch (info.UnitMetaType) {
    case Kind::HorizontalSpin:
      if (left) text += "L";
      else if (right) text += "R";
      break;
    case Kind::HorizontalAnglePositiveL:
      text += DegreesSymbol;
      if (left) text += "L";
      else if (right) text += "R";
      break;
    // Positive means right here, the mirror of the case above: 3.2 prints as 3.2°R and -3.2 as
    // 3.2°L.
    case Kind::HorizontalAnglePositiveR:
      text += DegreesSymbol;
      if (metricValue <= -threshold) text += "L";
      else if (metricValue >= threshold) text += "R";
      break;
    case Kind::VerticalAngle:
      // Negative values already bring their minus sign from the format, so just the plus is added:
      // 2.5 gives +2.5° and -2.5 gives -2.5°.
      if (metricValue > 0.0f) text = "+" + text;
      text += DegreesSymbol;
      break;
    case Kind::Angle:
      text += DegreesSymbol;
      break;
    default:
      break;
  }
  return text;
}

}  // namespace Talvik::Features::ShotMetrics
