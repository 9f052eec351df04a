#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace Talvik::Shared {

// The mesh-collider side of scene objects that carry a layer or wall mesh.
class CollisionMesh {
 public:
  // Makes the mesh the object's collision mesh when it has a mesh collider (false when it
  // has none). A mesh without one triangle of area, or with a position that is not a finite
  // number, raises InvalidResourceException naming the object: it never reaches physics.
  static bool Assign(engine::GameObject& target, const std::shared_ptr<engine::Mesh>& mesh);
  static bool HasCollider(const engine::GameObject& target);
  // True when the object's mesh collider holds a mesh.
  static bool HasMesh(const engine::GameObject& target);
  static bool UsableForCollision(const engine::Mesh& mesh);
};

}  // namespace Talvik::Shared
