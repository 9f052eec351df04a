/*
 * Steps a drive through its flight, its bounces and the hand-over to the engine. Control follows
 * _currentPhysicsMode: in TalvikPhysics the flight model proposes the next ball, a sphere sweep
 * checks the way there, and the ball flies on, bounces or is handed over; in EnginePhysics the
 * rigidbody leads; in None a step does nothing. InitializeSim has to come first, because it starts
 * the flight model and sets the mode. _currentBall and the state inside _shotPhysics describe the
 * same ball, so a bounce must update both.
 */
#include "src/ballflight/sim/DriveShotSimulator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/PennerPhysics.h"
#include "src/ballflight/sim/PhysicsSettingsSO.h"
#include "src/ballflight/sim/SimBall.h"
#include "src/ballflight/sim/SimTrigger.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::ShotSim {
namespace {

using engine::Vector3;

constexpr float BallRadius = Constants::TypicalBallRadius;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A null collider counts as outside the mask. Layer 3 is tested with 1 << 3 = 8.
bool InMask(std::int32_t mask, const engine::Collider* c) { return c && (mask & (1 << c->gameObject()->layer())); }

}  // namespace

// Adds a share of the terrain angle, taken along the absolute heading (relative plus target), to
// the launch elevation; the share depends on that elevation. If no terrain angle is found, the
// launch stays as it is.
void DriveShotSimulator::ModifyElevationAngle(LaunchParameters& launchData) {
  float angle = 0.0f;
  if (!Shared::TerrainUtil::CalculateTerrainAngle(launchData.Position_m,
                                                  launchData.RelativeHeading_deg + launchData.TargetHeading_deg, angle))
    return;
  launchData.ElevationAngle_deg +=
      Shared::FloatExtensions::FitClamped(launchData.ElevationAngle_deg, 0.0f, 10.0f, 1.0f, 0.5f) * angle;
}

void DriveShotSimulator::InitializeSim(const std::shared_ptr<ShotConditionsBase>& shotData,
                                       engine::GameObject* simGolfBall, ShotSimChannelSO* shotSimChannel) {
  // A null shotData also gives a null cast result and ends in the error branch.
  auto* drive = dynamic_cast<DriveShotConditions*>(shotData.get());
  if (!drive || !drive->LaunchData || !drive->AtmosphereData) {
    Shared::TLog::LogError("Invalid shotData passed into DriveShotSimulator. Should be of type DriveShotConditions");
    _isSimComplete = true;  // nothing to step
    return;
  }
  BaseShotTypeSimulator::InitializeSim(shotData, simGolfBall, shotSimChannel);
  // A copy, so the slope correction does not reach the caller's data and add up when the same shot
  // is simulated again.
  LaunchParameters launch = *drive->LaunchData;
  ModifyElevationAngle(launch);
  SimResult()->IsCarryRelevant = true;
  if (_ballRigidbody) {
    _ballRigidbody->SetMaxAngularVelocity(1000.0f);
    _ballRigidbody->SetSleepThreshold(0.0f);
    // The own model moves the ball in flight; the body stays kinematic until SwitchToEnginePhysics
    // releases it.
    _ballRigidbody->SetIsKinematic(true);
  }
  _terrainHitCounter = 0;
  _currentPhysicsMode = PhysicsMode::TalvikPhysics;
  _shotPhysics = ShotPhysics();
  _currentBall = _shotPhysics.StartSimulation(launch, *drive->AtmosphereData);
  // Reset with each shot, so a caller that wants to stop at the first impact must set it after
  // this method.
  IsCompleteSimAfterFirstImpact = false;
  _requiresEnginePhysicsUpdate = false;
}

void DriveShotSimulator::UpdateShotTypeSimulation(float /*simTime*/, float timeStep, bool isEnginePhysicsActive) {
  switch (_currentPhysicsMode) {
    case PhysicsMode::EnginePhysics:
      UpdatePhysicsMaterialIfNeeded();
      UpdateEnginePhysics(timeStep);
      CheckBallSleeping(timeStep);
      PushBallOffUnwantedSurface();
      break;
    case PhysicsMode::TalvikPhysics:
      UpdateTalvikPhysics(timeStep, isEnginePhysicsActive);
      break;
    case PhysicsMode::None:
      break;
  }
}

// Starts the rigidbody from _currentBall. On the early exits of UpdateTalvikPhysics that is still
// the ball at the start of the step; after the last own bounce it is the ball after that bounce.
// Without newVelocity the ball keeps its own velocity, and either one is capped.
void DriveShotSimulator::SwitchToEnginePhysics(float /*timeStep*/, std::optional<Vector3> newVelocity) {
  _requiresEnginePhysicsUpdate = true;
  _currentPhysicsMode = PhysicsMode::EnginePhysics;
  if (_simGolfBall) _simGolfBall->transform()->SetPosition(_currentBall.Pos_m());
  if (_ballRigidbody) {
    _ballRigidbody->SetPosition(_currentBall.Pos_m());
    _ballRigidbody->SetIsKinematic(false);
    _ballRigidbody->SetVelocity(Bounded(newVelocity ? *newVelocity : _currentBall.Vel_mps(), MaxEngineSpeed));
  }
  UpdatePhysicsMaterialIfNeeded();
}

void DriveShotSimulator::UpdateTalvikPhysics(float dt, bool isEnginePhysicsActive) {
  const GolfBallModel old = _currentBall;
  // Read anew each step, so a drag changed on the body during the flight still counts.
  if (_ballRigidbody) _shotPhysics.AdditionalBallDrag = _ballRigidbody->drag();
  const GolfBallModel next = _shotPhysics.UpdateSimulation(dt);
  const Vector3 d = next.Pos_m() - old.Pos_m();
  const float distance = d.magnitude();
  const Vector3 dir = Vector3::Normalize(d);
  if (_simBall) _simBall->Velocity = next.Vel_mps();

  // The sweep reaches one radius and 0.001 beyond the step, so a surface just past the end point
  // is found in this step.
  const int n = engine::Physics::SphereCastNonAlloc(old.Pos_m(), BallRadius, dir, _raycastHits,
                                                    distance + BallRadius + 0.001f, _settings->BallInteractionLayers,
                                                    engine::QueryTriggerInteraction::Collide);
  const engine::RaycastHit* nearest = nullptr;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = _raycastHits[static_cast<std::size_t>(i)];
    // Triggers do not stop the ball; they are left to HandleBallTriggers.
    if (!hit.collider || hit.collider->isTrigger()) continue;
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
  }
  if (!isEnginePhysicsActive) HandleBallTriggers(old.Pos_m(), _raycastHits, n);

  // Distance 0 means the ball already touches the collider where the step begins, so there is no
  // path to a contact point and the engine takes over.
  if (nearest && nearest->distance == 0.0f) {
    SwitchToEnginePhysics(dt, std::nullopt);
    return;
  }
  if (!nearest) {
    _currentBall = next;
    if (_simGolfBall) _simGolfBall->transform()->SetPosition(next.Pos_m());
    UpdateSimulationMetrics(dt);
    return;
  }
  const engine::RaycastHit sweepHit = *nearest;
  engine::Collider* hitCollider = sweepHit.collider.get();
  // The own model bounces on its terrain layer alone. Other solid things are reported to the ball
  // with the mean velocity of the step, d / dt, and the engine carries on from there.
  if (!InMask(_settings->TalvikPhysicsTerrainLayer, hitCollider)) {
    if (_simBall) _simBall->OnSyntheticCollisionEnter(hitCollider, d / dt, sweepHit.point, sweepHit.normal);
    SwitchToEnginePhysics(dt, std::nullopt);
    return;
  }
  // The shot ends before the bounce is worked out, with the ball still at the start of this step.
  if (IsCompleteSimAfterFirstImpact) {
    _currentPhysicsMode = PhysicsMode::None;
    return;
  }
  _terrainHitCounter += 1;
  // Later bounces must not move the carry position; it is the ball's place at the start of the
  // landing step.
  if (_terrainHitCounter == 1) _shotMetrics->CarryImpactPosition = old.Pos_m();

  // The sweep tells where the ball hit; the terrain sample supplies the normal and the tag that
  // picks the surface values.
  const SurfaceProperties* surface = &_settings->DefaultSurfaceProperties;
  engine::Collider* eventCollider = nullptr;
  Vector3 surfaceNormal;
  engine::RaycastHit ground;
  if (Shared::TerrainUtil::SampleTerrain(sweepHit.point, Shared::Layers::Get().TerrainTypeLayerMask, ground)) {
    eventCollider = ground.collider.get();
    surfaceNormal = ground.normal;
    surface = &_settings->GetSurfacePropertiesByTagName(eventCollider->gameObject()->tag());
    if (auto* trigger = eventCollider->gameObject()->GetComponent<SimTrigger>())
      trigger->SyntheticCollisionEnter(_ballCollider.get());
  } else {
    Shared::TLog::LogError("Expected ball to collide with terrain, but failed to find ball/terrain collision");
  }
  // Such a surface has no own bounce, so the engine receives the ball before contact.
  if (!surface->IsTalvikPhysicsEnabled) {
    SwitchToEnginePhysics(dt, std::nullopt);
    return;
  }

  const Vector3 contact = old.Pos_m() + dir * (sweepHit.distance - BallRadius);
  const float travelled = (contact - old.Pos_m()).magnitude();
  // The share of the step flown before contact. With 0.3 m of 1.2 m travelled, f is 0.25, and
  // speeds of 60 and 59.2 m/s along one line blend to 59.8.
  const float f = distance > 0.0f ? std::clamp(travelled / distance, 0.0f, 1.0f) : 0.0f;
  // The bounce model's angles overflow for speeds no ball reaches; such a ball lands at the cap.
  const Vector3 vContact = Bounded(old.Vel_mps() + f * (next.Vel_mps() - old.Vel_mps()), MaxEngineSpeed);
  const float wContact = old.Omega + f * (next.Omega - old.Omega);
  const PennerPhysics::CollisionResult r =
      PennerPhysics::CalculateImpact3D(contact, vContact, wContact, surfaceNormal, surface->TalvikSurfaceProperties);

  const engine::Vector2 h = engine::Vector2::Normalize(engine::Vector2(old.Vel_mps().x, old.Vel_mps().z));
  const float sign = r.DidFlipDir ? -1.0f : 1.0f;
  // The vector lies level and at right angles to the heading: flight along +z gives h = (0, 1) and
  // the direction (-1, 0, 0) for a positive rate. The 0.07 affects just the engine hand-over,
  // since the own model normalizes this vector and takes its rate from omega.
  const Vector3 spin = 0.07f * r.W * sign * Vector3(-h.y, 0.0f, h.x);
  const float omega = r.W * sign;

  const float oldSpeed = old.Vel_mps().magnitude();
  // Time left after contact, flown at the bounce velocity. At 50 m/s, 0.4 m takes 0.008 s of a
  // 0.02 s step and leaves 0.012 s.
  float remaining = oldSpeed > 0.0f ? dt - travelled / oldSpeed : 0.0f;
  if (!std::isfinite(remaining)) remaining = 0.0f;
  Vector3 position = contact + r.V * remaining;
  engine::RaycastHit below;
  if (Shared::TerrainUtil::SphereSamplePhysicsTerrain(position, BallRadius, below)) {
    // If the straight move ends with the centre below the ground, the ball is set one radius above
    // the ground point.
    if (below.point.y > position.y) position = below.point + Vector3(0.0f, BallRadius, 0.0f);
  } else {
    Shared::TLog::LogWarning("Unable to sample physics terrain after collision ball position adjustment");
  }

  _currentBall = GolfBallModel{{position, r.V}, old.SpinAxis, omega};
  _shotPhysics.UpdateGolfBallState(_currentBall);
  // The sixth terrain hit is still bounced here, and the engine then starts from its result. The
  // spin is set after the switch, with a non-finite one replaced by zero.
  if (_terrainHitCounter >= MaxNumTalvikSimBounces) {
    SwitchToEnginePhysics(dt, r.V);
    if (_ballRigidbody) _ballRigidbody->SetAngularVelocity(IsFinite(spin) ? spin : Vector3());
  } else {
    _currentBall.SpinAxis = Vector3::Normalize(spin);
    // Passed on again because the spin axis changed after the first update; otherwise the model
    // would fly on with the old axis.
    _shotPhysics.UpdateGolfBallState(_currentBall);
    if (_simGolfBall) _simGolfBall->transform()->SetPosition(position);
    UpdateSimulationMetrics(dt);
  }
  // Reported last, once the ball has its new state, with the mean velocity of the step and not the
  // bounce velocity.
  if (_simBall) _simBall->OnSyntheticCollisionEnter(eventCollider, d / dt, sweepHit.point, sweepHit.normal);
}

}  // namespace Talvik::Features::ShotSim
