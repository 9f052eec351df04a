#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/modes/training/TrainingModeShot.h"

namespace Talvik::GameModes::Training {

class ShotSimulationCache;

// Gives a listed shot a flight when it has none: from this scene's simulation cache, else by
// simulating its record from its start toward its aim. Every result is cached, a failed
// (empty) one too, so a shot is simulated at most once per scene.
class ShotResimulator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotResimulator")
 public:
  static constexpr int MaxSimulationSteps = 4000;

  void ResimulateShotIfNeeded(TrainingModeShot& shot);

 protected:
  void Awake() override;

 private:
  engine::Ref<ShotSimulationCache> _simulationCache;
};

}  // namespace Talvik::GameModes::Training
