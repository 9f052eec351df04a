/*
 * Swaps the collider's mesh and looks up its triangles, syncing the world before a lookup.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

// A shape still pending counts as held, and asking does not wait for it.
bool MeshCollider::HasShape() const { return _state && (_state->shape != nullptr || _state->pendingShape.valid()); }

bool MeshCollider::GetTriangle(int triangleIndex, Vector3 (&corners)[3]) const {
  if (!_state) return false;
  detail::PhysicsWorld::Get().Sync();
  return detail::PhysicsWorld::Get().ColliderTriangle(*_state, triangleIndex, corners);
}

}  // namespace engine
