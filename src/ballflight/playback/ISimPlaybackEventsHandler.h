#pragma once

#include "src/ballflight/sim/PhysicsEvent.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim {

// Components on a played-back ball that want to hear about its playback.
class ISimPlaybackEventsHandler {
 public:
  virtual ~ISimPlaybackEventsHandler() = default;
  virtual void OnSimPlaybackStart(const SimulationResult& sim) = 0;
  virtual void OnSimPlaybackEnd(const SimulationResult& sim) = 0;
  virtual void OnSimPlaybackPhysicsEvent(const SimulationResult& sim, PhysicsEvent physicsEvent) = 0;
};

}  // namespace Talvik::Features::ShotSim
