#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/PhysicsEvent.h"
#include "src/ballflight/sim/PhysicsMode.h"

namespace Talvik::Features::ShotSim {

class SimulationResult;

// The simulated ball after one fixed step. Time is the step's start; the pose and flags are
// those after the step.
struct SimulationSnapshot {
  const SimulationResult* ParentSim = nullptr;  // the owning result; not owned
  float Time = 0.0f;
  engine::Vector3 Position;
  engine::Quaternion Rotation = engine::Quaternion::identity();
  PhysicsMode PhysicsSource = PhysicsMode::None;  // the mode the step started in
  bool HasImpactedGround = false;
  bool HasHitApexHeight = false;
  std::vector<PhysicsEvent> PhysicsEvents;  // in the order recorded
};

}  // namespace Talvik::Features::ShotSim
