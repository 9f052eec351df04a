/*
 * Checks a mesh before handing it to an object's mesh collider, and answers whether that collider
 * and its mesh exist.
 */
#include "src/shared/util/CollisionMesh.h"

#include <cmath>

#include "src/shared/util/InvalidResourceException.h"

#include "engine/physics/MeshCollider.h"

namespace Talvik::Shared {

bool CollisionMesh::UsableForCollision(const engine::Mesh& mesh) {
  const auto& vs = mesh.vertices();
  // One NaN or infinite coordinate rejects the whole mesh, even in a vertex that no triangle uses.
  for (const auto& v : vs)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  const std::vector<int> t = mesh.triangles();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    engine::Vector3 a = vs[static_cast<std::size_t>(t[i])], b = vs[static_cast<std::size_t>(t[i + 1])],
                    c = vs[static_cast<std::size_t>(t[i + 2])];
    // The cross product is twice the triangle's area, so the area must exceed about 5e-7. One such
    // triangle is enough.
    if (engine::Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-12f) return true;
  }
  return false;
}

bool CollisionMesh::Assign(engine::GameObject& target, const std::shared_ptr<engine::Mesh>& mesh) {
  auto* collider = target.GetComponent<engine::MeshCollider>();
  // Tested before the mesh, so an object without a collider returns false and does not throw, even
  // for a null mesh.
  if (!collider) return false;
  if (!mesh || !UsableForCollision(*mesh))
    throw InvalidResourceException("The mesh of terrain layer " + target.name() +
                                   " is empty or degenerate; it cannot be a collision mesh.");
  collider->SetSharedMesh(mesh);
  return true;
}

bool CollisionMesh::HasCollider(const engine::GameObject& target) {
  return target.GetComponent<engine::MeshCollider>() != nullptr;
}

bool CollisionMesh::HasMesh(const engine::GameObject& target) {
  auto* collider = target.GetComponent<engine::MeshCollider>();
  return collider && collider->sharedMesh();
}

}  // namespace Talvik::Shared
