#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/ballflight/sim/SimulationSnapshot.h"

namespace Talvik::Features::ShotSim {

// The simulation event channel: start, every step, completion. Each event is raised only
// when it has subscribers.
class ShotSimChannelSO {
 public:
  engine::Event<const ShotConditionsBase&> OnSimStarted;
  engine::Event<const SimulationSnapshot&> OnSimStep;
  engine::Event<const std::shared_ptr<SimulationResult>&> OnSimCompleted;

  void InvokeSimStarted(const ShotConditionsBase& shot) const {
    if (OnSimStarted.HasListeners()) OnSimStarted.Raise(shot);
  }
  void InvokeSimStep(const SimulationSnapshot& snapshot) const {
    if (OnSimStep.HasListeners()) OnSimStep.Raise(snapshot);
  }
  void InvokeSimCompleted(const std::shared_ptr<SimulationResult>& result) const {
    if (OnSimCompleted.HasListeners()) OnSimCompleted.Raise(result);
  }

  // The shared asset the scenes hand to the simulator and its listeners.
  static ShotSimChannelSO* Asset() {
    static ShotSimChannelSO asset;
    return &asset;
  }
};

}  // namespace Talvik::Features::ShotSim
