#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/modes/training/SimulatedShot.h"
#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/shared/records/ShotResultsDTO.h"

namespace Talvik::GameModes::Training {

// The results record and outcome of a simulated shot.
struct SimulationResultExtensions {
  // Fills the record's results and posts it: "ShotSimulationDidFinish" for a launch record,
  // "PuttSimulationDidFinish" for a putt record; any other record logs an error and posts
  // nothing (it keeps its new results).
  static void SendNotificationToNative(const Features::ShotSim::SimulationResult& simResults,
                                       Shared::BaseFullShotDataDTO& sourceShotData);
  static Shared::ShotResultsDTO ToShotResultsDTO(const Features::ShotSim::SimulationResult& simResults);
  static Shared::ShotResultsDTO ToShotResultsDTO(const SimulatedShot& shot);
  static SimulatedShot GetSimulatedShot(const Features::ShotSim::SimulationResult& simResults);
  static Shared::TerrainType GetTerrainType(const Features::ShotSim::SimulationResult& simResults);
  // Out of bounds, then tree area, rock or foliage, water; else in bounds.
  static SimulatedShotStatus GetShotStatus(const Features::ShotSim::SimulationResult& simResults);
  static std::vector<engine::Vector3> ToVector3Line(const std::vector<Features::ShotSim::SimulationSnapshot>& snapshots);
};

}  // namespace Talvik::GameModes::Training
