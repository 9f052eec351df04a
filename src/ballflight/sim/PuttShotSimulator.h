#pragma once

#include "src/ballflight/sim/BaseShotTypeSimulator.h"

namespace Talvik::Features::ShotSim {

// A putt: a dynamic engine ball from the first step, rolled by the surface behaviours until
// it sleeps.
class PuttShotSimulator : public BaseShotTypeSimulator {
 public:
  void InitializeSim(const std::shared_ptr<ShotConditionsBase>& shotData, engine::GameObject* simGolfBall,
                     ShotSimChannelSO* shotSimChannel) override;

 protected:
  void UpdateShotTypeSimulation(float simTime, float timeStep, bool isEnginePhysicsActive) override;
};

}  // namespace Talvik::Features::ShotSim
