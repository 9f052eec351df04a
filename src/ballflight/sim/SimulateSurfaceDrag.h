#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/PhysicsSettingsSO.h"

namespace Talvik::Features::ShotSim {

// On the simulation ball: engine damping from the surface it touches, and on the green an own
// rolling model that follows the green speed and the slope.
class SimulateSurfaceDrag final : public engine::Behaviour, public engine::ICollisionReceiver {
  TALVIK_TYPE("Talvik.Features.ShotSim.SimulateSurfaceDrag")
 public:
  static constexpr float GreenRhoCalcCoeff = 1.6317f;

  // Scene data.
  PhysicsSettingsSO* _physicsSettings = nullptr;

  void SimulateGreenRollingForces();
  engine::Vector3 CalculateRollingResistance(const engine::Vector3& surfaceNormal) const;
  engine::Vector3 CalculateAirResistanceForce(const engine::Vector3& velocityVec) const;
  static engine::Vector3 CalculateExtraDragForce(const engine::Vector3& velocityVec);

  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 protected:
  void Awake() override;

 private:
  PhysicsSettingsSO* Settings() const;
  SurfaceProperties _defaultProperties;
  engine::Ref<engine::Rigidbody> _rigidBody;
};

}  // namespace Talvik::Features::ShotSim
