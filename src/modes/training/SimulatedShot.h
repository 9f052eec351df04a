/*
 * Bundles the conditions, metrics, terrain and status of one shot and answers simple questions
 * about them. Positions and distances are read through Metrics and are zero when there is none, so
 * a zero alone does not prove that a shot was measured.
 */
#pragma once

#include <memory>

#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/SimulatedShotMetrics.h"
#include "src/modes/training/SimulatedShotStatus.h"
#include "src/shared/settings/TerrainType.h"

namespace Talvik::GameModes::Training {

// The outcome of one simulated shot: what was hit, what it measured and where it stopped.
class SimulatedShot {
 public:
  // Conditions and Metrics are shared with the simulation result that the shot was made from, so a
  // change through either is seen by both.
  std::shared_ptr<Features::ShotSim::ShotConditionsBase> Conditions;
  std::shared_ptr<Features::ShotSim::SimulatedShotMetrics> Metrics;
  Shared::TerrainType Terrain = Shared::TerrainType::Unknown;
  SimulatedShotStatus Status = SimulatedShotStatus::None;

  engine::Vector3 StartPosition() const { return Metrics ? Metrics->StartPosition : engine::Vector3(); }
  engine::Vector3 StopPosition() const { return Metrics ? Metrics->StopPosition : engine::Vector3(); }
  float CarryDistance() const { return Metrics ? Metrics->CarryDistance : 0.0f; }
  float TotalDistance() const { return Metrics ? Metrics->TotalDistance : 0.0f; }
  float ApexHeight() const { return Metrics ? Metrics->ApexHeight : 0.0f; }
  // The kind of shot is read from the runtime type of the conditions; a shot without conditions
  // counts as no putt.
  bool IsPuttShot() const {
    return dynamic_cast<const Features::ShotSim::PuttShotConditions*>(Conditions.get()) != nullptr;
  }
  bool IsInBounds() const { return ShotResultExtensions::IsInBounds(Status); }
  bool IsHazardOrOutOfBounds() const { return ShotResultExtensions::IsHazardOrOutOfBounds(Status); }
};

}  // namespace Talvik::GameModes::Training
