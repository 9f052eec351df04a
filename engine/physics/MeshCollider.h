#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A static triangle mesh. The collider keeps its own copy of the triangles,
// rebuilt at once when another mesh is set (or taken from MeshShapeCache when
// that mesh was prepared there, finished at the world's next query or step),
// and at the next step when the shared mesh is edited in place (queries alone
// do not look at the mesh). Triangles are two-sided for contacts; queries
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

  // World corners of the triangle a hit on this collider names (RaycastHit::triangleIndex), as
  // the collider holds it; false when it holds no such triangle.
  bool GetTriangle(int triangleIndex, Vector3 (&corners)[3]) const;

 private:
  friend class detail::PhysicsWorld;
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
