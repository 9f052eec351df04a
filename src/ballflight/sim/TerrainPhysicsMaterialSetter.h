#pragma once

#include "engine/core/Component.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Talvik::Features::ShotSim {

class PhysicsSettingsSO;

// On the simulation ball: gives the single physics-terrain collider the material of the
// surface the ball is about to roll onto.
class TerrainPhysicsMaterialSetter final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.TerrainPhysicsMaterialSetter")
 public:
  static constexpr float sphereCastDistance = 10.0f;
  static constexpr const char* PhysicsTerrainTag = "Physics";

  void UpdatePhysicsMaterialIfNeeded();
  engine::MeshCollider* TerrainCollider() const { return _meshCollider.get(); }

 protected:
  void Awake() override;
  // The terrain gets its own material back, so the next simulation starts as this one did.
  void OnDestroy() override;

 private:
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::MeshCollider> _meshCollider;
  PhysicsSettingsSO* _physicsSettings = nullptr;
  std::shared_ptr<engine::PhysicsMaterial> _originalMaterial;
};

}  // namespace Talvik::Features::ShotSim
