/*
 * Measures the gap between two points along the ground, from x and z alone, or in height, from y
 * alone.
 */
#include "src/shared/util/Distance.h"

#include <cmath>

namespace Talvik::Shared {

float Distance::HorizontalDistance(const engine::Vector3& from, const engine::Vector3& to) {
  const float dx = from.x - to.x;
  const float dz = from.z - to.z;
  return std::sqrt(dx * dx + dz * dz);
}

float Distance::VerticalDistance(const engine::Vector3& from, const engine::Vector3& to) {
  return std::fabs(from.y - to.y);
}

}  // namespace Talvik::Shared
