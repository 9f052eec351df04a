#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The constructor normalises the direction; assign `direction` only with unit vectors.
struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
