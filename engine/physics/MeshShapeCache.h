#pragma once

#include <cstddef>
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

// Collision shapes of meshes built ahead on the worker pool. Prepare copies the mesh's
// triangles on the calling thread (main thread) and builds the shape on a worker, from that
// copy only; a MeshCollider later given the same mesh, at the same version and scale, takes
// the prepared shape instead of building one, and finishes taking it (waiting for the worker
// if need be) the next time the physics world looks at it. Meshes that would be refused are
// not prepared: their collider builds at once and logs as before.
class MeshShapeCache {
 public:
  static void Prepare(const std::shared_ptr<Mesh>& mesh, const Vector3& scale = Vector3::one());
  // Shapes prepared and not yet taken by a collider.
  static std::size_t PreparedCount();
  // Drops the shapes no collider took; builds not begun are skipped.
  static void Clear();
};

}  // namespace engine
