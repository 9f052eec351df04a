/*
 * Answers which ball speed carries a wanted distance by blending cells of a three-axis table, and
 * converts that table to and from a flat list for storage. A look-up turns each input into a pair
 * of neighbouring cells with a weight, then blends the corner cells down to one value. Look-ups
 * read the nested table alone, so OnAfterDeserialize has to run once the steps and the list are
 * loaded, and OnBeforeSerialize after the table has changed.
 */
#include "src/ballflight/sim/DriveShotEstimateDataSO.h"

#include <cmath>
#include <string>

#include "src/ballflight/sim/EstimateInterpolation.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotSim {

namespace {

// Two neighbouring cells of an axis and the share of the upper one; weight 0 means the lower cell
// alone.
struct AxisBlend {
  std::size_t lower = 0;
  std::size_t upper = 0;
  float weight = 0.0f;
};

// An axis of one cell, an empty range or a value that is no number all read as the first
// cell, so nothing divides by zero.
AxisBlend BlendOnAxis(float value, float range, std::int32_t steps, std::size_t length) {
  AxisBlend blend;
  if (length == 0) return blend;
  float ratio = range > 0.0f ? value / range : 0.0f;
  // The negated comparison is also true for NaN, which would otherwise reach the index cast below.
  if (!(ratio > 0.0f)) ratio = 0.0f;
  if (ratio > 1.0f) ratio = 1.0f;
  // With range 3000 and 4 steps, a value of 1500 gives ratio 0.5 and x = 1.5: cells 1 and 2,
  // weight 0.5.
  const float x = steps > 1 ? ratio * static_cast<float>(steps - 1) : 0.0f;
  const float floor = std::floor(x);
  // steps is the declared size and length the real one, so a table smaller than declared still
  // yields valid indices.
  blend.lower = std::min(static_cast<std::size_t>(floor), length - 1);
  blend.upper = std::min(blend.lower + 1, length - 1);
  // On the last cell both indices coincide and the weight stays 0.
  if (blend.upper != blend.lower) {
    blend.weight = (x - floor) / static_cast<float>(blend.upper - blend.lower);
  }
  return blend;
}

}  // namespace

std::optional<float> DriveShotEstimateDataSO::Interpolate(const std::optional<float>& a, const std::optional<float>& b,
                                                          float t) {
  return InterpolateOptional(a, b, t);
}

std::optional<float> DriveShotEstimateDataSO::EstimateRequiredSpeed(float spin, float elevation, float distance) const {
  const Table& table = SpinElevationDistanceToSpeedData;
  // The first row and its first column supply the axis lengths below, so they must exist.
  if (table.empty() || table[0].empty() || table[0][0].empty()) return std::nullopt;
  const AxisBlend s = BlendOnAxis(spin, SpinRange, SpinSteps, table.size());
  const AxisBlend e = BlendOnAxis(elevation, ElevationRange, ElevationSteps, table[0].size());
  const AxisBlend d = BlendOnAxis(distance, DistanceRange, DistanceSteps, table[0][0].size());

  // Ragged tables (hand-edited data) read their missing cells as missing.
  auto cell = [&table](std::size_t i, std::size_t j, std::size_t k) -> std::optional<float> {
    if (i >= table.size() || j >= table[i].size() || k >= table[i][j].size()) return std::nullopt;
    return table[i][j][k];
  };
  auto alongSpin = [&](std::size_t j, std::size_t k) { return Interpolate(cell(s.lower, j, k), cell(s.upper, j, k), s.weight); };

  // Eight corners become four along spin, two along elevation and one along distance. With 50
  // near, 60 far and weight 0.25 the result is 52.5; with the far value missing it is 50.
  const auto nearDistance = Interpolate(alongSpin(e.lower, d.lower), alongSpin(e.upper, d.lower), e.weight);
  const auto farDistance = Interpolate(alongSpin(e.lower, d.upper), alongSpin(e.upper, d.upper), e.weight);
  return Interpolate(nearDistance, farDistance, d.weight);
}

void DriveShotEstimateDataSO::OnBeforeSerialize() {
  // Without this, a second save would append the cells again.
  _serializedSpeedData.clear();
  const Table& table = SpinElevationDistanceToSpeedData;
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = 0; j < table[i].size(); ++j) {
      for (std::size_t k = 0; k < table[i][j].size(); ++k) {
        const std::optional<float>& value = table[i][j][k];
        // A missing cell is stored as -1 with HasValue false; loading goes by the flag, so the -1
        // does not turn into a speed.
        _serializedSpeedData.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j),
                                        static_cast<std::int32_t>(k), value.value_or(-1.0f), value.has_value()});
      }
    }
  }
}

void DriveShotEstimateDataSO::OnAfterDeserialize() {
  // Cleared before the size check, so a rejected table leaves no old estimates behind.
  SpinElevationDistanceToSpeedData.clear();
  // Negative steps count as 0, and a zero on any axis makes look-ups return nothing.
  const std::int64_t spins = std::max<std::int32_t>(SpinSteps, 0);
  const std::int64_t elevations = std::max<std::int32_t>(ElevationSteps, 0);
  const std::int64_t distances = std::max<std::int32_t>(DistanceSteps, 0);
  if (spins * elevations * distances > MaxCells) {
    Shared::TLog::LogError("DriveShotEstimateDataSO: a table of " + std::to_string(spins) + " x " +
                           std::to_string(elevations) + " x " + std::to_string(distances) +
                           " cells is too large; the estimates are empty.");
    return;
  }
  // Cells start out missing, so one that the list lacks stays missing.
  SpinElevationDistanceToSpeedData.assign(
      static_cast<std::size_t>(spins),
      std::vector<std::vector<std::optional<float>>>(static_cast<std::size_t>(elevations),
                                                     std::vector<std::optional<float>>(static_cast<std::size_t>(distances))));
  std::size_t outside = 0;
  for (const ThreeDimensionalArrayItem& item : _serializedSpeedData) {
    if (item.Index0 < 0 || item.Index0 >= spins || item.Index1 < 0 || item.Index1 >= elevations || item.Index2 < 0 ||
        item.Index2 >= distances) {
      ++outside;
      continue;
    }
    // If an index occurs twice, the later value wins; an item without a value does not erase an
    // earlier one.
    if (item.HasValue) SpinElevationDistanceToSpeedData[item.Index0][item.Index1][item.Index2] = item.Value;
  }
  if (outside > 0) {
    Shared::TLog::LogWarning("DriveShotEstimateDataSO: " + std::to_string(outside) +
                             " stored cells lie outside the table and were ignored.");
  }
}

}  // namespace Talvik::Features::ShotSim
