#pragma once

#include "engine/math/Vector3.h"

namespace Talvik::Shared {

// Distances split into the ground plane and the height.
class Distance {
 public:
  static float HorizontalDistance(const engine::Vector3& from, const engine::Vector3& to);
  static float VerticalDistance(const engine::Vector3& from, const engine::Vector3& to);
};

}  // namespace Talvik::Shared
