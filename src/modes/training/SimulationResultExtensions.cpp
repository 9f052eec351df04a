/*
 * Turns a raw simulation result into the results record sent to the host and into the
 * SimulatedShot used by the training modes. Both ToShotResultsDTO overloads copy the measurements
 * through FromMetrics but take the target from different places. Terrain and status are both
 * judged at the stop position alone, not along the flight.
 */
#include "src/modes/training/SimulationResultExtensions.h"

#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/shared/host/Notification.h"
#include "src/shared/host/NotificationPlugin.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::GameModes::Training {
namespace {

using Features::ShotSim::SimulatedShotMetrics;
using Features::ShotSim::SimulationResult;

// Leaves the target line angle and target distance at their defaults; each caller fills them from
// its own source.
Shared::ShotResultsDTO FromMetrics(const SimulatedShotMetrics& m) {
  Shared::ShotResultsDTO dto;
  dto.carryDistance = m.CarryDistance;
  dto.totalDistance = m.TotalDistance;
  dto.apexHeight = m.ApexHeight;
  dto.carryDeviationAngle = m.CarryDeviationAngle;
  dto.carryDeviationDistance = m.CarryDeviationDistance;
  dto.totalDeviationAngle = m.TotalDeviationAngle;
  dto.totalDeviationDistance = m.TotalDeviationDistance;
  dto.proximity = m.Proximity;
  return dto;
}

// Without metrics this is the zero vector, so terrain and status are then sampled at that point
// instead of being reported as unknown.
engine::Vector3 StopPosition(const SimulationResult& r) { return r.Metrics ? r.Metrics->StopPosition : engine::Vector3(); }

}  // namespace

Shared::ShotResultsDTO SimulationResultExtensions::ToShotResultsDTO(const SimulationResult& simResults) {
  Shared::ShotResultsDTO dto = simResults.Metrics ? FromMetrics(*simResults.Metrics) : Shared::ShotResultsDTO();
  // Independent of the metrics: a result without them still carries its target angle and distance,
  // beside default measurements.
  if (simResults.ShotConditions && simResults.ShotConditions->HitData()) {
    dto.targetLineAngle = simResults.ShotConditions->HitData()->TargetHeading_deg;
    dto.targetDistance = simResults.ShotConditions->HitData()->TargetHeading_distance;
  }
  return dto;
}

// Here the target comes from the metrics, not from the hit data in the conditions, so without
// metrics the whole record stays at its defaults.
Shared::ShotResultsDTO SimulationResultExtensions::ToShotResultsDTO(const SimulatedShot& shot) {
  if (!shot.Metrics) return {};
  Shared::ShotResultsDTO dto = FromMetrics(*shot.Metrics);
  dto.targetLineAngle = shot.Metrics->TargetLineAngle;
  dto.targetDistance = shot.Metrics->TargetDistance;
  return dto;
}

void SimulationResultExtensions::SendNotificationToNative(const SimulationResult& simResults,
                                                          Shared::BaseFullShotDataDTO& sourceShotData) {
  // Stored before the record is turned into JSON, so the posted text contains the new results.
  sourceShotData.unityShotDataDTO = ToShotResultsDTO(simResults);
  using Name = Shared::Notification::Name;
  // The notification is chosen by the runtime type of the record, since the parameter is only its
  // base class.
  if (dynamic_cast<const Shared::FullLaunchDataDTO*>(&sourceShotData))
    Shared::NotificationPlugin::PostNotification(Name::ShotSimulationDidFinish(), sourceShotData.ToJSON());
  else if (dynamic_cast<const Shared::FullPuttDataDTO*>(&sourceShotData))
    Shared::NotificationPlugin::PostNotification(Name::PuttSimulationDidFinish(), sourceShotData.ToJSON());
  else
    Shared::TLog::LogError("Unrecognized sourceShotData: " + sourceShotData.ToJSON());
}

// Conditions and metrics are shared, not copied; terrain and status are worked out now and do not
// follow later changes to the result.
SimulatedShot SimulationResultExtensions::GetSimulatedShot(const SimulationResult& simResults) {
  SimulatedShot shot;
  shot.Conditions = simResults.ShotConditions;
  shot.Metrics = simResults.Metrics;
  shot.Terrain = GetTerrainType(simResults);
  shot.Status = GetShotStatus(simResults);
  return shot;
}

Shared::TerrainType SimulationResultExtensions::GetTerrainType(const SimulationResult& simResults) {
  return Shared::TerrainUtil::SampleTerrainType(StopPosition(simResults));
}

SimulatedShotStatus SimulationResultExtensions::GetShotStatus(const SimulationResult& simResults) {
  const engine::Vector3 stop = StopPosition(simResults);
  // The first match wins, so the order decides where areas overlap: a ball in water that also lies
  // inside a tree area is a TreeHazard, and one beyond the bounds is OutOfBounds whatever lies
  // there. None is never returned.
  if (GameModes::GolfTerrainUtil::CheckOutOfBounds(stop)) return SimulatedShotStatus::OutOfBounds;
  if (GameModes::GolfTerrainUtil::CheckTreeAreaHazard(stop)) return SimulatedShotStatus::TreeHazard;
  if (Shared::TerrainUtil::CheckRockOrFoliage(stop)) return SimulatedShotStatus::RockFoliageHazard;
  if (Shared::TerrainUtil::CheckWaterHazard(stop)) return SimulatedShotStatus::WaterHazard;
  return SimulatedShotStatus::InBounds;
}

// One point for each snapshot, in the same order; no snapshots give an empty line.
std::vector<engine::Vector3> SimulationResultExtensions::ToVector3Line(
    const std::vector<Features::ShotSim::SimulationSnapshot>& snapshots) {
  std::vector<engine::Vector3> line;
  line.reserve(snapshots.size());
  for (const auto& s : snapshots) line.push_back(s.Position);
  return line;
}

}  // namespace Talvik::GameModes::Training
