#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector3.h"

namespace Talvik::Features::ShotSim {

// What a simulated shot measured, as if it ended at some snapshot. Distances in metres, angles
// in degrees (positive to the right of the target line), times in seconds.
class SimulatedShotMetrics {
 public:
  engine::Vector3 StartPosition;
  engine::Vector3 CarryApexPosition;
  std::optional<engine::Vector3> CarryImpactPosition;
  engine::Vector3 StopPosition;
  float Duration = 0.0f;
  float CarryDuration = 0.0f;
  float CarryApexDuration = 0.0f;
  float CarryDistance = 0.0f;
  float TotalDistance = 0.0f;
  float ApexHeight = 0.0f;
  float CarryDeviationAngle = 0.0f;
  float TotalDeviationAngle = 0.0f;
  float CarryDeviationDistance = 0.0f;
  float TotalDeviationDistance = 0.0f;
  float TargetLineAngle = 0.0f;  // reserved, never written
  float TargetDistance = 0.0f;   // reserved, never written
  float Proximity = 0.0f;        // to the active pin, -1 without one

  std::shared_ptr<SimulatedShotMetrics> Clone() const { return std::make_shared<SimulatedShotMetrics>(*this); }
};

}  // namespace Talvik::Features::ShotSim
