#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "src/ballflight/sim/LocalizedMetricValue.h"
#include "src/ballflight/sim/MetricType.h"
#include "src/ballflight/sim/SimulatedShotMetrics.h"
#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/shared/records/FullLaunchDataDTO.h"

namespace Talvik::Features::ShotMetrics {

using ShotSim::SimulatedShotMetrics;

// One metric of a shot as three display texts: its localized name, its value in the user's
// units with direction suffix, and its localized unit. Launch-monitor metrics come from the
// host record, flight metrics from the simulated metrics.
class ShotMetrics {
 public:
  enum class UnitMetaType : std::int32_t {
    Distance = 0,
    Speed = 1,
    Spin = 2,
    HorizontalSpin = 3,
    Angle = 4,
    HorizontalAnglePositiveL = 5,
    HorizontalAnglePositiveR = 6,
    VerticalAngle = 7,
    Scalar = 8,
  };
  enum class FormatStyle : std::int32_t { Integer = 0, SingleDecimal = 1, DoubleDecimal = 2 };

  struct MetricMetaInfo {
    ShotMetrics::UnitMetaType UnitMetaType = ShotMetrics::UnitMetaType::Distance;
    ShotMetrics::FormatStyle FormatStyle = ShotMetrics::FormatStyle::Integer;
    std::string_view LocalizationKey;
  };

  static constexpr std::string_view DegreesSymbol = "°";

  // The metrics that come from the simulation and change while a shot plays back.
  static const std::set<MetricType>& DynamicMetrics();
  static bool IsDynamicMetric(MetricType metric);
  // The fixed table entry; a value outside the enumeration gives the ApexHeight entry's
  // kind and format with an empty key.
  static MetricMetaInfo MetaInfo(MetricType metric);

  static LocalizedMetricValue GetMetricFromShot(MetricType metricType, const Shared::BaseFullShotDataDTO* shotData,
                                                const SimulatedShotMetrics* simulatedShotMetrics);
  static std::optional<float> GetRawMetricValue(MetricType metricType, const Shared::BaseFullShotDataDTO* shotData,
                                                const SimulatedShotMetrics* shotMetrics);
  static std::string GetLocalizedMetricName(MetricType metricType);
  static std::optional<std::string> GetLocalizedMetricValue(MetricType metricType, std::optional<float> rawValue,
                                                            bool isPutt);
  static std::optional<std::string> GetLocalizedMetricUnit(MetricType metricType, bool isPutt);
  // Ball speed over club speed; none without a club speed or with 0.
  static std::optional<float> GetSmashFactor(const Shared::FullLaunchDataDTO& launchShotData);
  static std::string GetFormattedMetricValue(float metricValue, MetricType metricType);
};

}  // namespace Talvik::Features::ShotMetrics
