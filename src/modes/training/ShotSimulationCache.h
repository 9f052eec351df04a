#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/modes/training/TrainingModeShot.h"

namespace Talvik::GameModes::Training {

// The simulations made in this range scene, by shot key, so a shot that comes back in a later
// host list gets its flight again. Lives and dies with the scene; never stored.
class ShotSimulationCache : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotSimulationCache")
 public:
  using Simulation = std::shared_ptr<const Features::ShotSim::SimulationResult>;

  // The stored simulation (an empty one included), or none when the key was never stored.
  std::optional<Simulation> GetSimulation(const std::string& key) const;
  std::optional<Simulation> GetSimulation(const TrainingModeShot& shot) const { return GetSimulation(shot.ClientShotKey()); }
  // Stores or replaces, an empty simulation included.
  void SetSimulation(const std::string& key, Simulation simulation) { _simulationsTable[key] = std::move(simulation); }
  void SetSimulation(const TrainingModeShot& shot, Simulation simulation) {
    SetSimulation(shot.ClientShotKey(), std::move(simulation));
  }

 private:
  std::unordered_map<std::string, Simulation> _simulationsTable;
};

}  // namespace Talvik::GameModes::Training
