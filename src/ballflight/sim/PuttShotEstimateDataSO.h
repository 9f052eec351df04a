#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/io/JsonField.h"
#include "src/ballflight/sim/SpeedDistanceRecord.h"

namespace Talvik::Features::ShotSim {

// Putt speeds by rolled distance, sampled in increasing distance.
class PuttShotEstimateDataSO {
 public:
  std::vector<SpeedDistanceRecord> DistanceToSpeedData;
  float SpeedRange = 0.0f;
  std::int32_t SpeedSteps = 0;

  // Linear between the records around the distance; beyond the last record its speed, short
  // of the first record the first record's speed; none without records.
  std::optional<float> EstimateRequiredSpeed(float distance) const;
  static std::optional<float> Interpolate(const std::optional<float>& a, const std::optional<float>& b, float t);

  TALVIK_JSON_FIELDS(PuttShotEstimateDataSO, DistanceToSpeedData, SpeedRange, SpeedSteps)
};

}  // namespace Talvik::Features::ShotSim
