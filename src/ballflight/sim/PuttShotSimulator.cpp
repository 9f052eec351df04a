/*
 * Simulates a putt entirely with the engine's rigid body. InitializeSim must run first: it places
 * and launches the ball and selects engine physics, and each later step does nothing unless that
 * mode is still active.
 */
#include "src/ballflight/sim/PuttShotSimulator.h"

#include "engine/math/Quaternion.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotSim {

void PuttShotSimulator::InitializeSim(const std::shared_ptr<ShotConditionsBase>& shotData,
                                      engine::GameObject* simGolfBall, ShotSimChannelSO* shotSimChannel) {
  BaseShotTypeSimulator::InitializeSim(shotData, simGolfBall, shotSimChannel);
  auto* putt = dynamic_cast<PuttShotConditions*>(shotData.get());
  // Wrong or empty conditions are logged and leave the ball unlaunched, though the base class has
  // already been initialised.
  if (!putt || !putt->PuttData) {
    Shared::TLog::LogError("Invalid shotData passed into PuttShotSimulator. Should be of type PuttShotConditions");
    return;
  }
  const PuttParameters& data = *putt->PuttData;
  const engine::Quaternion q = engine::Quaternion::AngleAxis(data.TargetHeading_deg, engine::Vector3::up());
  UpdatePhysicsMaterialIfNeeded();
  _currentPhysicsMode = PhysicsMode::EnginePhysics;
  if (_ballRigidbody) {
    _ballRigidbody->SetIsKinematic(false);
    _ballRigidbody->SetPosition(data.Position_m);
    // The launch velocity is relative to the target line, so it is turned by the target heading: 5
    // degrees relative and 90 target roll at 95.
    _ballRigidbody->SetVelocity(Bounded(q * data.BallVelocity_mps(), MaxEngineSpeed));
    _ballRigidbody->SetDrag(0.0f);
    _ballRigidbody->SetAngularDrag(0.0f);
    _ballRigidbody->SetSleepThreshold(0.0f);
  }
  // A putt rolls from the start, so it has no carry to report.
  SimResult()->IsCarryRelevant = false;
  _requiresEnginePhysicsUpdate = true;
}

void PuttShotSimulator::UpdateShotTypeSimulation(float /*simTime*/, float timeStep, bool /*isEnginePhysicsActive*/) {
  if (_currentPhysicsMode != PhysicsMode::EnginePhysics) return;
  // The surface material is refreshed before the physics update, and the sleep check follows it.
  UpdatePhysicsMaterialIfNeeded();
  UpdateEnginePhysics(timeStep);
  CheckBallSleeping(timeStep);
  PushBallOffUnwantedSurface();
}

}  // namespace Talvik::Features::ShotSim
