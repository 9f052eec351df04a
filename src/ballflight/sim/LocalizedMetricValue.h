#pragma once

#include <optional>
#include <string>

namespace Talvik::Features::ShotMetrics {

// One metric as the user reads it; any part may be absent.
struct LocalizedMetricValue {
  std::optional<std::string> Name;
  std::optional<std::string> Value;
  std::optional<std::string> Unit;
};

}  // namespace Talvik::Features::ShotMetrics
