#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A static triangle mesh. The collider keeps its own copy of the triangles,
// rebuilt when another mesh is set or the shared mesh's version changes (seen
// at the next step or query). Triangles are two-sided for contacts; queries
// hit back faces only when Physics::queriesHitBackfaces is set. An empty mesh,
// or one whose triangles are all degenerate or not finite, is refused with an
// error naming it, and the collider then has no shape.
class MeshCollider final : public Collider {
  TALVIK_TYPE("UnityEngine.MeshCollider")
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  // True while the collider holds an accepted mesh.
  bool HasShape() const;

 private:
  friend class detail::PhysicsWorld;
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
