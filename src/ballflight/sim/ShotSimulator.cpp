/*
 * Flies shots to their end inside one call. Each shot gets a simulator and a temporary ball, then
 * is stepped at a fixed dt until it is complete, a stop is requested or the step limit is reached.
 * A batch advances its shots side by side in the same engine world. During a step, contacts come
 * back through AddPhysicsEvent, BallImpactedGround and StopSim, which work on the shared current
 * simulator, current result and stop flag, so those must point at the shot being stepped.
 */
#include "src/ballflight/sim/ShotSimulator.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/BaseShotTypeSimulator.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/DriveShotSimulator.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/PuttShotSimulator.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotSim {
namespace {

// Puts back the simulation mode and every body's kinematic flag however the action ends.
class RealTimePhysicsRestorer {
 public:
  RealTimePhysicsRestorer() : _mode(engine::Physics::simulationMode()) {
    for (engine::Rigidbody* body : engine::Physics::ActiveBodies()) {
      // The old flag is stored before it is overwritten; in the opposite order every body would be
      // restored as kinematic.
      _bodies.emplace_back(engine::Ref<engine::Rigidbody>(body), body->isKinematic());
      body->SetIsKinematic(true);
    }
    engine::Physics::SetSimulationMode(engine::SimulationMode::Script);
  }
  ~RealTimePhysicsRestorer() {
    engine::Physics::SetSimulationMode(_mode);
    // A body destroyed while the action ran reads as null through its Ref and is skipped.
    for (auto& [body, wasKinematic] : _bodies)
      if (body) body->SetIsKinematic(wasKinematic);
  }
  // Not copyable, because a copy's destructor would restore the mode and the flags a second time,
  // perhaps in the middle of a run.
  RealTimePhysicsRestorer(const RealTimePhysicsRestorer&) = delete;
  RealTimePhysicsRestorer& operator=(const RealTimePhysicsRestorer&) = delete;

 private:
  engine::SimulationMode _mode;
  std::vector<std::pair<engine::Ref<engine::Rigidbody>, bool>> _bodies;
};

// Clears the current simulator when a run ends, however it ends.
class CurrentSimScope {
 public:
  // Holds a reference to the simulator's pointer member, not a copy, so the destructor clears the
  // member itself even if it was pointed at another simulator meanwhile.
  explicit CurrentSimScope(BaseShotTypeSimulator*& current) : _current(current) {}
  ~CurrentSimScope() { _current = nullptr; }
  CurrentSimScope(const CurrentSimScope&) = delete;
  CurrentSimScope& operator=(const CurrentSimScope&) = delete;

 private:
  BaseShotTypeSimulator*& _current;
};

// A supplied step is used as it is, zero included; only an absent one takes the default.
float FixedStep(std::optional<float> timeStep) { return timeStep ? *timeStep : Constants::DefaultTimeStep; }

}  // namespace

void ShotSimulator::SuspendRealTimePhysics(const std::function<void()>& action) {
  if (!action) return;
  RealTimePhysicsRestorer restorer;
  action();
}

// Null conditions fail both casts and end in the logged error, so a caller that gets a simulator
// back knows its shot is not null.
std::unique_ptr<BaseShotTypeSimulator> ShotSimulator::GetSimulatorForShot(const ShotConditionsBase* shot,
                                                                           bool isCompleteAfterFirstImpact) {
  if (dynamic_cast<const DriveShotConditions*>(shot)) return std::make_unique<DriveShotSimulator>();
  if (dynamic_cast<const PuttShotConditions*>(shot)) return std::make_unique<PuttShotSimulator>();
  Shared::TLog::LogError("Unrecognized Shot type");
  return nullptr;
}

std::shared_ptr<SimulationResult> ShotSimulator::RunSingleSimulation(const std::shared_ptr<ShotConditionsBase>& shot,
                                                                     int maxSimulationSteps,
                                                                     std::optional<float> timeStep,
                                                                     bool isCompleteAfterFirstImpact) {
  std::unique_ptr<BaseShotTypeSimulator> sim = GetSimulatorForShot(shot.get(), isCompleteAfterFirstImpact);
  if (!sim) return nullptr;
  // No ball leaves the club backwards, straight up or without spin: such a hit is reported as
  // not simulated rather than flown.
  if (const ShotParametersBase* hit = shot->HitData()) {
    if (auto field = hit->InvalidField()) {
      Shared::TLog::LogWarning(std::string(dynamic_cast<const PuttParameters*>(hit) ? "Putt" : "Launch") +
                               " not simulated: " + *field + " is not a valid value.");
      return nullptr;
    }
  }
  // Made only after the checks above, so a refused hit leaves no ball to clean up.
  engine::GameObject* ball = engine::Instantiate(_simGolfBallTemplate);
  if (!ball) {
    Shared::TLog::LogError("The simulation ball template could not be made.");
    return nullptr;
  }
  engine::Ref<engine::GameObject> ballRef(ball);
  _currentSim = sim.get();
  CurrentSimScope scope(_currentSim);
  // A request left from an earlier run would otherwise end this one before its first step.
  _isSimStopRequested = false;
  float time = 0.0f;
  int count = 0;
  const float dt = FixedStep(timeStep);
  try {
    SuspendRealTimePhysics([&] {
      sim->InitializeSim(shot, ball, _shotSimChannel);
      // Only drives have this setting; for a putt the argument has no effect.
      if (auto* drive = dynamic_cast<DriveShotSimulator*>(sim.get()))
        drive->IsCompleteSimAfterFirstImpact = isCompleteAfterFirstImpact;
      while (!sim->IsSimComplete() && count < maxSimulationSteps) {
        // Tested at the top of the loop, so a stop requested during a step lets that step finish
        // and be recorded before the run ends.
        if (_isSimStopRequested) {
          _isSimStopRequested = false;
          break;
        }
        if (sim->RequiresEnginePhysicsUpdate()) engine::Physics::Simulate(dt);
        // Asked again because contacts during the engine step reach the simulator through
        // BallImpactedGround and may have changed its state.
        if (!sim->IsSimComplete()) sim->UpdateSimulation(time, dt, sim->RequiresEnginePhysicsUpdate());
        count += 1;
        // From the step count, not summed: 100 sums of 0.02 give 1.999999, which stamps the 2 s
        // snapshot early and keeps everything timed by snapshot times a step late.
        time = static_cast<float>(count) * dt;
      }
    });
    sim->FinalizeSim();
  } catch (...) {
    if (ballRef) engine::Object::DestroyImmediate(ballRef.get());
    throw;
  }
  // At once, so the ball takes no part in the frame's physics.
  if (ballRef) engine::Object::DestroyImmediate(ballRef.get());
  return sim->SimResult();
}

std::vector<std::shared_ptr<SimulationResult>> ShotSimulator::RunSimulations(
    const std::vector<std::shared_ptr<ShotConditionsBase>>& shots, int maxSimulationSteps,
    bool completeAfterFirstImpact) {
  std::vector<engine::Ref<engine::GameObject>> balls;
  std::vector<std::unique_ptr<DriveShotSimulator>> sims;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    balls.emplace_back(engine::Instantiate(_simGolfBallTemplate));
    sims.push_back(std::make_unique<DriveShotSimulator>());
  }
  // All or nothing: if the second of three balls fails, the other two are destroyed and the list
  // is empty. Otherwise there is one result per shot.
  for (auto& ball : balls)
    if (!ball) {
      Shared::TLog::LogError("The simulation ball template could not be made.");
      for (auto& made : balls)
        if (made) engine::Object::DestroyImmediate(made.get());
      return {};
    }
  CurrentSimScope scope(_currentSim);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    _currentSim = sims[i].get();
    sims[i]->InitializeSim(shots[i], balls[i].get(), _shotSimChannel);
    sims[i]->IsCompleteSimAfterFirstImpact = completeAfterFirstImpact;
  }
  float time = 0.0f;
  int count = 0;
  const float dt = Constants::DefaultTimeStep;
  bool allComplete = false;
  bool engineActive = false;
  _isSimStopRequested = false;
  SuspendRealTimePhysics([&] {
    if (allComplete) return;
    while (count < maxSimulationSteps) {
      allComplete = true;
      // One engine step moves every ball, so it runs once per pass and not once per shot.
      if (engineActive) engine::Physics::Simulate(dt);
      for (auto& sim : sims) {
        // Events of a shot's own update land in its own snapshots; those of the shared engine
        // step go to the shot stepped last before it.
        _currentSim = sim.get();
        _currentSimResults = sim->SimResult();
        if (!sim->IsSimComplete()) sim->UpdateSimulation(time, dt, engineActive);
        // Only the shot at hand is completed. Clearing the flag at once keeps the stop from
        // spreading to the next shot in the loop.
        if (_isSimStopRequested) {
          sim->SetIsSimComplete(true);
          _isSimStopRequested = false;
        }
        // Stays set for the rest of the call: once one shot needs the engine, each later pass
        // begins with an engine step.
        if (sim->RequiresEnginePhysicsUpdate()) engineActive = true;
        if (!sim->IsSimComplete()) allComplete = false;
      }
      count += 1;
      time = static_cast<float>(count) * dt;
      if (allComplete) break;
    }
  });
  for (auto& ball : balls)
    if (ball) engine::Object::DestroyImmediate(ball.get());
  std::vector<std::shared_ptr<SimulationResult>> results;
  for (auto& sim : sims) {
    // Both pointers follow the shot being finalized, so an event added meanwhile joins its own
    // result. The scope clears the simulator on return, but the current result stays that of the
    // last shot.
    _currentSim = sim.get();
    _currentSimResults = sim->SimResult();
    sim->FinalizeSim();
    results.push_back(sim->SimResult());
  }
  return results;
}

// The event joins the newest snapshot; without a current result or a snapshot it is dropped.
void ShotSimulator::AddPhysicsEvent(PhysicsEvent physicsEvent) {
  if (SimulationSnapshot* snapshot = CurrentSimSnapshot()) snapshot->PhysicsEvents.push_back(std::move(physicsEvent));
}

// Between runs there is no current simulator and the report is ignored.
void ShotSimulator::BallImpactedGround(const engine::Vector3& impactPoint) {
  if (_currentSim) _currentSim->OnBallImpactedGround(impactPoint);
}

SimulationSnapshot* ShotSimulator::CurrentSimSnapshot() const {
  if (!_currentSimResults || _currentSimResults->Snapshots.empty()) return nullptr;
  return &_currentSimResults->Snapshots.back();
}

SimulationSnapshot* ShotSimulator::PrevSimSnapshot() const {
  // The size is unsigned, so subtracting 2 from 0 or 1 would wrap to a huge index. With five
  // snapshots the result is index 3.
  if (!_currentSimResults || _currentSimResults->Snapshots.size() < 2) return nullptr;
  return &_currentSimResults->Snapshots[_currentSimResults->Snapshots.size() - 2];
}

}  // namespace Talvik::Features::ShotSim
