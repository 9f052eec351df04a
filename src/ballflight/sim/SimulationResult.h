#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/SimulatedShotMetrics.h"
#include "src/ballflight/sim/SimulationSnapshot.h"

namespace Talvik::Features::ShotSim {

// One simulated shot: its conditions, one snapshot per step and the measured metrics. Made
// and filled by a simulator, then shared read-only; snapshots point back at it, so it never
// moves (held by shared_ptr, not copyable).
class SimulationResult {
 public:
  std::shared_ptr<ShotConditionsBase> ShotConditions;
  std::vector<SimulationSnapshot> Snapshots;
  float Duration = 0.0f;  // the largest snapshot Time, set when finalized
  std::shared_ptr<SimulatedShotMetrics> Metrics = std::make_shared<SimulatedShotMetrics>();
  bool IsCarryRelevant = false;  // true for full swings

  SimulationResult() = default;
  SimulationResult(const SimulationResult&) = delete;
  SimulationResult& operator=(const SimulationResult&) = delete;

  // New metrics describing the shot as if it ended at `snapshot`; the pin is the loaded
  // hole's active pin (ActivePinLookup).
  std::shared_ptr<SimulatedShotMetrics> GetMetricsAtSnapshot(const SimulationSnapshot& snapshot) const;
  // The same with the pin given; no pin gives Proximity -1.
  std::shared_ptr<SimulatedShotMetrics> GetMetricsAtSnapshot(const SimulationSnapshot& snapshot,
                                                             const std::optional<engine::Vector3>& activePin) const;
  // Metrics = the metrics at the last snapshot; nothing without snapshots.
  void FinalizeShotMetrics();
};

}  // namespace Talvik::Features::ShotSim
