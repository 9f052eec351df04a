#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

bool MeshCollider::HasShape() const { return _state && (_state->shape != nullptr || _state->pendingShape.valid()); }

}  // namespace engine
