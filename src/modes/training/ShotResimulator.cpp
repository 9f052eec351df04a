/*
 * Fills in a shot's Simulation by trying the shot itself, then the scene cache, then the
 * simulator, and writes a fresh outcome to both cache and shot. The cache is looked up once, in
 * Awake; without one, results are kept in the shots alone.
 */
#include "src/modes/training/ShotResimulator.h"

#include "engine/core/GameObject.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/shared/settings/ShotPowerPenalty.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::Training {

using Features::ShotSim::ShotSimUtility;
using Features::ShotSim::ShotSimulator;
using Features::ShotSim::ShotSimulatorProvider;

void ShotResimulator::Awake() {
  if (gameObject()) _simulationCache = engine::Ref<ShotSimulationCache>(gameObject()->GetComponent<ShotSimulationCache>());
}

void ShotResimulator::ResimulateShotIfNeeded(TrainingModeShot& shot) {
  if (shot.Simulation) return;
  ShotSimulationCache* cache = _simulationCache.get();
  if (cache) {
    // The optional tells whether the key was stored, the pointer inside it whether there was a
    // flight. A stored null ends the search here too.
    if (auto cached = cache->GetSimulation(shot)) {
      shot.Simulation = *cached;
      return;
    }
  }
  std::shared_ptr<const Features::ShotSim::SimulationResult> result;
  const auto conditions = ShotSimUtility::GetShotConditions(&shot.Data(), shot.StartPosition(),
                                                            shot.StartPosition() + shot.ShotForward(),
                                                            Shared::ShotPowerPenalty::None);
  ShotSimulator* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) {
    Shared::TLog::LogError("No shot simulator to resimulate shot " + shot.ClientShotKey());
  } else if (conditions) {
    // The costly step a warm cache saves; its status line shows whether a resume simulated.
    Shared::TLog::LogStatus("ShotResimulator: simulating shot " + shot.ClientShotKey());
    result = simulator->RunSingleSimulation(conditions, MaxSimulationSteps, std::nullopt, false);
  }
  // The result is still null here when there was no simulator or no conditions. Storing it means
  // that a simulator which turns up later is not asked for this key.
  if (cache) cache->SetSimulation(shot, result);
  shot.Simulation = result;
}

}  // namespace Talvik::GameModes::Training
