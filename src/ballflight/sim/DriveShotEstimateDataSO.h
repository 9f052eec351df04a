#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/io/JsonField.h"
#include "src/ballflight/sim/ThreeDimensionalArrayItem.h"

namespace Talvik::Features::ShotSim {

// Ball speeds that carry a given distance, sampled over spin, launch angle and carry. Cell i
// of an axis stands for i x range / (steps - 1); a cell without a value means no sampled shot
// carried that far.
class DriveShotEstimateDataSO {
 public:
  using Table = std::vector<std::vector<std::vector<std::optional<float>>>>;

  // Largest number of cells a stored table may declare; larger ones load empty.
  static constexpr std::int64_t MaxCells = 1 << 24;

  Table SpinElevationDistanceToSpeedData;  // [spin][elevation][distance], m/s
  float SpinRange = 0.0f;                  // rpm
  float ElevationRange = 0.0f;             // degrees
  float DistanceRange = 0.0f;              // metres
  std::int32_t SpinSteps = 0;
  std::int32_t ElevationSteps = 0;
  std::int32_t DistanceSteps = 0;
  float AirDensity = 0.0f;
  float SpeedRange = 0.0f;
  std::int32_t SpeedSteps = 0;

  // Trilinear look-up, spin first, then elevation, then distance; inputs beyond an axis are
  // clamped to its end cells. Missing only when every blend met two missing cells.
  std::optional<float> EstimateRequiredSpeed(float spin, float elevation, float distance) const;
  static std::optional<float> Interpolate(const std::optional<float>& a, const std::optional<float>& b, float t);

  // The table flattened into the stored list, spin-major.
  void OnBeforeSerialize();
  // The table rebuilt from the stored list at the declared size.
  void OnAfterDeserialize();

  const std::vector<ThreeDimensionalArrayItem>& SerializedSpeedData() const { return _serializedSpeedData; }

  TALVIK_JSON_FIELDS(DriveShotEstimateDataSO, SpinRange, ElevationRange, DistanceRange, SpinSteps, ElevationSteps,
                     DistanceSteps, AirDensity, SpeedRange, SpeedSteps, _serializedSpeedData)

 private:
  std::vector<ThreeDimensionalArrayItem> _serializedSpeedData;
};

}  // namespace Talvik::Features::ShotSim
