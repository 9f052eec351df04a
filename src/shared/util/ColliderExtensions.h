#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Talvik::Shared {

class ColliderExtensions {
 public:
  // True when the collider's closest point to `point` is the point itself (inside or on it).
  static bool ContainsPoint(const engine::Collider& collider, const engine::Vector3& point) {
    return (collider.ClosestPoint(point) - point).sqrMagnitude() < 1e-10f;
  }
};

}  // namespace Talvik::Shared
