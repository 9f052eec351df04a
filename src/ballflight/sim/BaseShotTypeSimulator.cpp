/*
 * Runs what all simulated shot types share: setup, the step loop, metrics, coming to rest,
 * triggers and completion. InitializeSim comes first, then UpdateSimulation once per step until
 * the run is complete, then FinalizeSim. Each step calls the shot type's own update and records
 * the outcome as a snapshot. _currentPhysicsMode links the parts: whichever step sets it to None
 * ends the run. Metrics and snapshots gather in one result object, which the simulator provider
 * holds from the start.
 */
#include "src/ballflight/sim/BaseShotTypeSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/PhysicsSettings.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/ballflight/sim/SimBall.h"
#include "src/ballflight/sim/SimTrigger.h"
#include "src/ballflight/sim/TerrainPhysicsMaterialSetter.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::ShotSim {
namespace {

using engine::Vector3;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 UnitOrZero(const Vector3& v) { return Vector3::Normalize(v); }

// Whether solid ground lies right below the ball's centre: only such a ball may be slowed to
// rest. A ball slow at the top of a bounce, or wedged for a step against the cup's lip with its
// centre over the hole, is not at rest.
bool IsOverGround(const engine::GameObject& ball, const engine::Collider* ballCollider) {
  // Only layers the ball's present layer collides with count as ground. Once the ball has changed
  // layer over the cup, a surface it now falls through can no longer hold it up.
  int mask = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (!engine::Physics::GetIgnoreLayerCollision(ball.layer(), layer)) mask |= 1 << layer;
  // Twice the radius: the ground below a ball resting on a slope of up to 60 degrees.
  engine::RaycastHit hit;
  // Triggers are ignored and a hit on the ball's own collider is refused, as neither can carry the
  // ball.
  return engine::Physics::Raycast(ball.transform()->position(), Vector3::down(), hit, 2 * Constants::TypicalBallRadius,
                                  mask, engine::QueryTriggerInteraction::Ignore) &&
         hit.collider.get() != ballCollider;
}

bool Contains(const std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& r) { return r.get() == c; });
}

// Does not stop at the first match, so several triggers on one collider are all called.
template <class F>
void ForTriggersOf(const engine::Collider* collider, F&& call) {
  // A copy: hooks may enable or disable triggers.
  const std::vector<SimTrigger*> triggers = SimTrigger::Triggers();
  for (SimTrigger* trigger : triggers)
    if (trigger->Collider() == collider) call(*trigger);
}

}  // namespace

// Shortens a vector to the limit and keeps its direction: (3, 4, 0) with limit 2 has length 5,
// scale 0.4 and becomes (1.2, 1.6, 0). A vector with a NaN or infinite part has no usable
// direction and gives the default vector.
engine::Vector3 BaseShotTypeSimulator::Bounded(const Vector3& v, float limit) {
  if (!IsFinite(v)) return Vector3();
  // In double, so huge parts do not overflow.
  const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  if (length <= limit) return v;
  const double scale = limit / length;
  return Vector3(float(v.x * scale), float(v.y * scale), float(v.z * scale));
}

void BaseShotTypeSimulator::InitializeSim(const std::shared_ptr<ShotConditionsBase>& shotData,
                                          engine::GameObject* simGolfBall, ShotSimChannelSO* shotSimChannel) {
  // Sent before the state below is reset, so a listener that looks at this simulator still finds
  // the previous run. The physics mode is not set in this method; a run whose mode is still None
  // completes on its first step.
  if (shotSimChannel && shotData) shotSimChannel->InvokeSimStarted(*shotData);
  _isSimComplete = false;
  _settings = PhysicsSettings::Current();
  _shotSimChannel = shotSimChannel;
  _simGolfBall = simGolfBall;
  if (simGolfBall) {
    _ballCollider = simGolfBall->GetComponent<engine::Collider>();
    _ballRigidbody = simGolfBall->GetComponent<engine::Rigidbody>();
    _terrainPhysicsMaterialSetter = simGolfBall->GetComponent<TerrainPhysicsMaterialSetter>();
    _simBall = simGolfBall->GetComponent<SimBall>();
  }
  _hasImpactedGround = false;
  _hasHitApexHeight = false;
  _startedDampening = false;
  _dampeningStepsElapsed = 0;

  // Without shot or hit data the run starts at the default vector.
  const Vector3 start = shotData && shotData->HitData() ? shotData->HitData()->Position_m : Vector3();
  _shotMetrics = std::make_shared<SimulatedShotMetrics>();
  _shotMetrics->StartPosition = start;
  _shotMetrics->CarryApexPosition = start;
  _simResult = std::make_shared<SimulationResult>();
  // The result and this simulator share one metrics object, so later updates show in the result at
  // once.
  _simResult->Metrics = _shotMetrics;
  _simResult->ShotConditions = shotData;
  if (ShotSimulator* simulator = ShotSimulatorProvider::Instance()) simulator->SetCurrentSimResults(_simResult);
  AddInitialSnapshot(start);
}

// Puts the start at time 0 before any step, which also gives UpdateSimulation a last position to
// fall back on.
void BaseShotTypeSimulator::AddInitialSnapshot(const Vector3& startPosition) {
  SimulationSnapshot snapshot;
  snapshot.ParentSim = _simResult.get();
  snapshot.Time = 0.0f;
  snapshot.Position = startPosition;
  snapshot.PhysicsSource = PhysicsMode::TalvikPhysics;
  _simResult->Snapshots.push_back(std::move(snapshot));
}

void BaseShotTypeSimulator::UpdateSimulation(float simTime, float timeStep, bool isEnginePhysicsActive) {
  if (!_simResult) return;
  // Taken before the step, which may set the mode to None; the final snapshot then still names the
  // physics that moved the ball.
  const PhysicsMode mode = _currentPhysicsMode;
  // Cleared before the step so that afterwards it speaks for this step alone.
  if (_simBall) _simBall->_hadSimCollisionEnterEventThisTick = false;
  UpdateShotTypeSimulation(simTime, timeStep, isEnginePhysicsActive);

  SimulationSnapshot snapshot;
  snapshot.ParentSim = _simResult.get();
  snapshot.Time = simTime;
  if (_simGolfBall) {
    snapshot.Position = _simGolfBall->transform()->position();
    snapshot.Rotation = _simGolfBall->transform()->rotation();
  }
  // Past what the float range holds the ball is lost: it ends where it last was.
  if (!IsFinite(snapshot.Position) && !_simResult->Snapshots.empty()) {
    Shared::TLog::LogWarning("Simulated ball left the number range; the simulation ends at its last position.");
    snapshot.Position = _simResult->Snapshots.back().Position;
    snapshot.Rotation = _simResult->Snapshots.back().Rotation;
    _currentPhysicsMode = PhysicsMode::None;
  }
  snapshot.PhysicsSource = mode;
  snapshot.HasImpactedGround = _hasImpactedGround;
  snapshot.HasHitApexHeight = _hasHitApexHeight;
  _simResult->Snapshots.push_back(std::move(snapshot));
  // Listeners get the stored snapshot, as the local one has been moved from. Completion is set
  // after this call, so the last step is still reported as part of a running simulation.
  if (_shotSimChannel) _shotSimChannel->InvokeSimStep(_simResult->Snapshots.back());
  if (_currentPhysicsMode == PhysicsMode::None) _isSimComplete = true;
}

void BaseShotTypeSimulator::OnBallImpactedGround(const Vector3& impactPoint) {
  // Only the first impact ends the carry; later bounces leave its position and time untouched.
  if (!_hasImpactedGround) {
    _shotMetrics->CarryImpactPosition = impactPoint;
    _shotMetrics->CarryDuration = _shotMetrics->Duration;
  }
  _hasImpactedGround = true;
}

// Adds the step to the duration and, until the first impact, tracks the highest point. For heights
// 1.0, 1.8, 1.7 the apex stays at 1.8 and the third step sets the flag. The comparison is strict,
// so a ball that never rises sets it on its first step.
void BaseShotTypeSimulator::UpdateSimulationMetrics(float timeStep) {
  if (_currentPhysicsMode == PhysicsMode::None) return;
  _shotMetrics->Duration += timeStep;
  if (_hasImpactedGround || !_simGolfBall) return;
  const Vector3 position = _simGolfBall->transform()->position();
  if (position.y > _shotMetrics->CarryApexPosition.y) {
    _shotMetrics->CarryApexPosition = position;
    _shotMetrics->CarryApexDuration = _shotMetrics->Duration;
  } else {
    _hasHitApexHeight = true;
  }
}

void BaseShotTypeSimulator::UpdateEnginePhysics(float timeStep) {
  if (!_ballRigidbody) return;
  if (_simBall) _simBall->Velocity = _ballRigidbody->velocity();
  // Must come before the sleep check: once the mode is None the metrics stop, and the last step
  // would be missing from the duration.
  UpdateSimulationMetrics(timeStep);
  if (_ballRigidbody->IsSleeping()) _currentPhysicsMode = PhysicsMode::None;
}

// Brings a slow ball to rest in two stages. It first waits for a ball that is slow, more than a
// second into the shot and over ground; from then on each call takes off some speed until the body
// can be put to sleep.
void BaseShotTypeSimulator::CheckBallSleeping(float timeStep) {
  if (!_ballRigidbody || !_simGolfBall) return;
  Vector3 velocity = _ballRigidbody->velocity();
  float speed = velocity.magnitude();
  if (!_startedDampening) {
    // Both thresholds are at most 1 m/s, so the ground is sampled only when it can decide.
    if (!(speed < 1.0f && _shotMetrics->Duration > 1.0f)) return;
    const Vector3 position = _simGolfBall->transform()->position();
    // A ball on the green may roll on down to 0.15 m/s, while elsewhere slowing begins below 1
    // m/s.
    _sleepVelocityThreshold =
        Shared::TerrainUtil::SampleTerrainType(position) == Shared::TerrainType::Green ? 0.15f : 1.0f;
    if (!(speed < _sleepVelocityThreshold) || !IsOverGround(*_simGolfBall, _ballCollider.get())) return;
    _dampeningStartSpeed = speed;
    _startedDampening = true;
    // Rounded down: a duration of 0.5 s with steps of 0.125 s gives 4 steps.
    _dampeningStepsTarget = static_cast<int>(_dampeningDuration / timeStep);
    _dampeningStepsElapsed = 0;
  }
  // A fixed amount of speed per step, not a share of it: 0.5 s and 0.125 s give 0.25 m/s. Over the
  // full duration that adds up to about 1 m/s, which covers the highest speed at which slowing can
  // begin.
  _dampeningDragScale = std::min(timeStep / _dampeningDuration, _dampeningStartSpeed);
  velocity -= _dampeningDragScale * UnitOrZero(velocity);
  _ballRigidbody->SetVelocity(velocity);
  speed = velocity.magnitude();
  _dampeningStepsElapsed += 1;
  // Ground is checked again because the ball may have rolled off an edge since slowing began; it
  // is then slowed further but not put to sleep in the air.
  if ((_dampeningStepsElapsed >= _dampeningStepsTarget || speed < _dampeningEndThresholdSpeed) &&
      IsOverGround(*_simGolfBall, _ballCollider.get()))
    _ballRigidbody->Sleep();
}

// Nudges a ball that came to rest on a path along its last direction of travel. That direction is
// remembered while the ball is awake, since a sleeping body has no velocity left. It has to run
// before UpdateEnginePhysics sees the sleeping ball and sets the mode to None, after which nothing
// is pushed.
void BaseShotTypeSimulator::PushBallOffUnwantedSurface() {
  if (_currentPhysicsMode == PhysicsMode::None || !_ballRigidbody || !_simGolfBall) return;
  if (!_ballRigidbody->IsSleeping()) {
    _ballVelocity = _ballRigidbody->velocity();
    return;
  }
  if (Shared::TerrainUtil::SampleTerrainType(_simGolfBall->transform()->position()) == Shared::TerrainType::Path)
    _ballRigidbody->AddForce(0.1f * UnitOrZero(_ballVelocity), engine::ForceMode::Impulse);
}

// Derives enter, exit and stay calls by comparing this step's hits with the triggers tracked so
// far.
void BaseShotTypeSimulator::HandleBallTriggers(const Vector3& ballPosition, std::span<const engine::RaycastHit> hits,
                                               int hitCount) {
  // Keeps the loops inside the span if the count is negative or larger than the buffer.
  const int n = std::clamp(hitCount, 0, static_cast<int>(hits.size()));
  engine::Collider* ballCollider = _ballCollider.get();
  for (int i = 0; i < n; ++i) {
    engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider.get();
    if (!collider || !collider->isTrigger() || Contains(_ballTriggers, collider)) continue;
    // Tracked before the hooks run, so a second hit on the same collider in this step does not
    // enter twice.
    _ballTriggers.emplace_back(collider);
    if (_simBall) _simBall->OnSyntheticTriggerEnter(collider, hits[static_cast<std::size_t>(i)].normal);
    ForTriggersOf(collider, [&](SimTrigger& t) { t.SyntheticTriggerEnter(ballCollider); });
  }
  // Triggers no longer hit are gathered in a second list, because erasing them here would disturb
  // the loop over the first.
  for (const auto& tracked : _ballTriggers) {
    bool seen = false;
    for (int i = 0; i < n && !seen; ++i) seen = hits[static_cast<std::size_t>(i)].collider.get() == tracked.get();
    if (!seen) _inactiveBallTriggers.push_back(tracked);
  }
  for (const auto& gone : _inactiveBallTriggers) {
    engine::Collider* collider = gone.get();
    if (collider) {
      if (_simBall) _simBall->OnSyntheticTriggerExit(collider);
      ForTriggersOf(collider, [&](SimTrigger& t) { t.SyntheticTriggerExit(ballCollider, false); });
    }
    // Compared unchecked so that a collider destroyed meanwhile is dropped too; it gets no exit
    // call, but would otherwise stay tracked.
    std::erase_if(_ballTriggers, [&](const auto& r) { return r.Unchecked() == gone.Unchecked(); });
  }
  _inactiveBallTriggers.clear();
  // Works on a copy, so hooks cannot disturb the loop by changing the tracked list. A trigger
  // entered in this step gets its stay call in the same step.
  for (const auto& tracked : std::vector<engine::Ref<engine::Collider>>(_ballTriggers))
    if (engine::Collider* collider = tracked.get())
      ForTriggersOf(collider, [&](SimTrigger& t) { t.SyntheticTriggerStay(ballCollider); });
}

// Ends every trigger still entered, not only those tracked here, and marks the exit as clean-up so
// that hooks can tell it from a ball that really left.
void BaseShotTypeSimulator::CleanupTriggers() {
  const std::vector<SimTrigger*> triggers = SimTrigger::Triggers();
  for (SimTrigger* trigger : triggers)
    if (trigger->IsTriggered()) trigger->SyntheticTriggerExit(_ballCollider.get(), true);
}

void BaseShotTypeSimulator::UpdatePhysicsMaterialIfNeeded() {
  if (_terrainPhysicsMaterialSetter) _terrainPhysicsMaterialSetter->UpdatePhysicsMaterialIfNeeded();
}

// Triggers are closed first, so their hooks run before the metrics are final and the completed
// event goes out.
void BaseShotTypeSimulator::FinalizeSim() {
  if (!_simResult) return;
  CleanupTriggers();
  float duration = 0.0f;
  // The duration is the latest snapshot time, 0 if there are no snapshots.
  for (const SimulationSnapshot& s : _simResult->Snapshots) duration = std::max(duration, s.Time);
  _simResult->Duration = duration;
  _simResult->FinalizeShotMetrics();
  // Read back so that this simulator keeps using the result's metrics object even if finalizing
  // replaced it.
  _shotMetrics = _simResult->Metrics;
  if (_shotSimChannel) _shotSimChannel->InvokeSimCompleted(_simResult);
}

}  // namespace Talvik::Features::ShotSim
