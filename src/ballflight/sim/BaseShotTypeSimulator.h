#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/GolfBallModel.h"
#include "src/ballflight/sim/PhysicsMode.h"
#include "src/ballflight/sim/ShotConditionsBase.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::ShotSim {

class PhysicsSettingsSO;
class ShotSimChannelSO;
class SimBall;
class TerrainPhysicsMaterialSetter;

// One simulated shot: one snapshot per fixed step, carry metrics while the ball flies, the
// sleep rule of the rolling engine ball, the own model's trigger crossings, and the final
// result.
class BaseShotTypeSimulator {
 public:
  static constexpr float Epsilon = 0.001f;
  static constexpr float SleepDurationThreshold = 0.5f;
  // The fastest ball handed to the engine or bounced (m/s); a record can ask for any finite
  // speed, which the engine and the bounce model cannot take.
  static constexpr float MaxEngineSpeed = 1000.0f;
  // Finite and at most `limit` long, the direction kept.
  static engine::Vector3 Bounded(const engine::Vector3& v, float limit);

  virtual ~BaseShotTypeSimulator() = default;

  const std::shared_ptr<SimulationResult>& SimResult() const { return _simResult; }
  bool RequiresEnginePhysicsUpdate() const { return _requiresEnginePhysicsUpdate; }
  bool IsSimComplete() const { return _isSimComplete; }
  // A batch marks a stopped shot complete.
  void SetIsSimComplete(bool complete) { _isSimComplete = complete; }
  PhysicsMode CurrentPhysicsMode() const { return _currentPhysicsMode; }

  virtual void InitializeSim(const std::shared_ptr<ShotConditionsBase>& shotData, engine::GameObject* simGolfBall,
                             ShotSimChannelSO* shotSimChannel);
  virtual void OnBallImpactedGround(const engine::Vector3& impactPoint);
  // One step and its snapshot.
  void UpdateSimulation(float simTime, float timeStep, bool isEnginePhysicsActive);
  virtual void FinalizeSim();

 protected:
  virtual void UpdateShotTypeSimulation(float simTime, float timeStep, bool isEnginePhysicsActive) = 0;

  void CheckBallSleeping(float timeStep);
  void PushBallOffUnwantedSurface();
  void UpdateSimulationMetrics(float timeStep);
  void HandleBallTriggers(const engine::Vector3& ballPosition, std::span<const engine::RaycastHit> hits,
                          int hitCount);
  void CleanupTriggers();
  void UpdatePhysicsMaterialIfNeeded();
  void AddInitialSnapshot(const engine::Vector3& startPosition);
  // SimBall.Velocity, the metrics, and mode None once the body sleeps.
  void UpdateEnginePhysics(float timeStep);

  bool _requiresEnginePhysicsUpdate = false;
  bool _isSimComplete = false;
  float _sleepVelocityThreshold = 1.0f;
  float _dampeningDuration = 1.0f;
  float _dampeningEndThresholdSpeed = 0.05f;
  float _dampeningStartSpeed = 0.0f;
  float _dampeningDragScale = 0.0f;
  bool _startedDampening = false;
  int _dampeningStepsTarget = 0;
  int _dampeningStepsElapsed = 0;
  engine::Ref<TerrainPhysicsMaterialSetter> _terrainPhysicsMaterialSetter;
  std::vector<engine::Ref<engine::Collider>> _ballTriggers;
  std::vector<engine::Ref<engine::Collider>> _inactiveBallTriggers;
  float _sleepTimer = 0.0f;
  bool _hasImpactedGround = false;
  bool _hasHitApexHeight = false;
  engine::Vector3 _ballVelocity;
  GolfBallModel _currentBall;
  PhysicsMode _currentPhysicsMode = PhysicsMode::None;
  PhysicsSettingsSO* _settings = nullptr;
  ShotSimChannelSO* _shotSimChannel = nullptr;
  engine::Ref<engine::Rigidbody> _ballRigidbody;
  engine::Ref<engine::Collider> _ballCollider;
  engine::Ref<SimBall> _simBall;
  engine::Ref<engine::GameObject> _simGolfBall;
  std::shared_ptr<SimulatedShotMetrics> _shotMetrics;

 private:
  std::shared_ptr<SimulationResult> _simResult;
};

}  // namespace Talvik::Features::ShotSim
