#pragma once

#include <array>
#include <optional>

#include "engine/physics/PhysicsTypes.h"
#include "src/ballflight/sim/BaseShotTypeSimulator.h"
#include "src/ballflight/sim/LaunchParameters.h"
#include "src/ballflight/sim/ShotPhysics.h"

namespace Talvik::Features::ShotSim {

// A full swing: flight in the own model as a kinematic body with a sweep per step, own
// bounces on the own-physics terrain, then the engine's rigid-body roll. Hidden like the
// flight model it holds.
class [[gnu::visibility("hidden")]] DriveShotSimulator : public BaseShotTypeSimulator {
 public:
  static constexpr int MaxNumTalvikSimBounces = 6;

  bool IsCompleteSimAfterFirstImpact = false;

  void InitializeSim(const std::shared_ptr<ShotConditionsBase>& shotData, engine::GameObject* simGolfBall,
                     ShotSimChannelSO* shotSimChannel) override;
  static void ModifyElevationAngle(LaunchParameters& launchData);
  int TerrainHitCounter() const { return _terrainHitCounter; }

 protected:
  void UpdateShotTypeSimulation(float simTime, float timeStep, bool isEnginePhysicsActive) override;
  void UpdateTalvikPhysics(float timeStep, bool isEnginePhysicsActive);
  void SwitchToEnginePhysics(float timeStep, std::optional<engine::Vector3> newVelocity);

 private:
  int _terrainHitCounter = 0;
  std::array<engine::RaycastHit, 64> _raycastHits;
  ShotPhysics _shotPhysics;
};

}  // namespace Talvik::Features::ShotSim
