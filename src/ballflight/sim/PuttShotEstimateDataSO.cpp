/*
 * Finds the speed a putt needs for a distance by interpolating between sampled records.
 */
#include "src/ballflight/sim/PuttShotEstimateDataSO.h"

#include "src/ballflight/sim/EstimateInterpolation.h"
#include "src/shared/util/FloatExtensions.h"

namespace Talvik::Features::ShotSim {

std::optional<float> PuttShotEstimateDataSO::Interpolate(const std::optional<float>& a, const std::optional<float>& b,
                                                         float t) {
  return InterpolateOptional(a, b, t);
}

std::optional<float> PuttShotEstimateDataSO::EstimateRequiredSpeed(float distance) const {
  const std::vector<SpeedDistanceRecord>& records = DistanceToSpeedData;
  if (records.empty()) return std::nullopt;
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Stops at the first record strictly beyond the distance, which relies on increasing order.
    // With speeds 1.5 at 2 and 2.5 at 4, a distance of 3 gives t = 0.5 and speed 2.0.
    if (!(records[k].Distance > distance)) continue;
    if (k == 0) return records[0].Speed;
    // records[k - 1] is not beyond the distance, so the span is never empty.
    const float t = Shared::FloatExtensions::FitClamped(distance, records[k - 1].Distance, records[k].Distance, 0.0f, 1.0f);
    return (1.0f - t) * records[k - 1].Speed + t * records[k].Speed;
  }
  // Reached when no record lies beyond the distance, which includes a NaN distance.
  return records.back().Speed;
}

}  // namespace Talvik::Features::ShotSim
