/*
 * Casts a ball-sized sphere along the ball's velocity and gives the tagged terrain collider the
 * material listed for the surface it meets. Awake gathers the body, settings and collider that the
 * other methods depend on; without a terrain or mesh collider they do nothing. Destruction
 * restores the material saved in Awake.
 */
#include "src/ballflight/sim/TerrainPhysicsMaterialSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/PhysicsSettings.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::ShotSim {

void TerrainPhysicsMaterialSetter::Awake() {
  _rb = GetComponent<engine::Rigidbody>();
  _physicsSettings = PhysicsSettings::Current();
  engine::GameObject* terrain = engine::GameObject::FindWithTag(PhysicsTerrainTag);
  if (!terrain) {
    Shared::TLog::LogWarning("Cannot find terrain with tag.");
    return;
  }
  _meshCollider = terrain->GetComponent<engine::MeshCollider>();
  if (!_meshCollider) {
    Shared::TLog::LogWarning("Terrain missing mesh collider.");
    return;
  }
  // Must be read before the first swap, or OnDestroy would put back a borrowed material.
  _originalMaterial = _meshCollider->sharedMaterial();
}

void TerrainPhysicsMaterialSetter::OnDestroy() {
  if (_meshCollider) _meshCollider->SetSharedMaterial(_originalMaterial);
}

void TerrainPhysicsMaterialSetter::UpdatePhysicsMaterialIfNeeded() {
  if (!_meshCollider || !_rb || !_physicsSettings) return;
  const engine::Vector3 direction = engine::Vector3::Normalize(_rb->velocity());
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(transform()->position(), Constants::TypicalBallRadius, direction, hit,
                                   sphereCastDistance, Shared::Layers::Get().TerrainTypeLayerMask))
    return;
  // The collider that was hit supplies only its tag; the material goes onto the terrain collider.
  // A miss returns above and leaves the last material in place.
  const auto& row = _physicsSettings->GetSurfacePropertiesByTagName(hit.collider->gameObject()->tag());
  _meshCollider->SetSharedMaterial(row.PhysicsMaterial);
}

}  // namespace Talvik::Features::ShotSim
