/*
 * Shifts dogleg points into world space and compares them with a tolerance.
 */
#include "src/environment/holemap/Line.h"

#include "engine/math/Mathf.h"

namespace Talvik::Features::HoleMap {

// Call once: X 10 with offset 4 gives 6, then 2.
void Line::Initialize(const engine::Vector3& mapOffset) {
  X -= mapOffset.x;
  Y -= mapOffset.z;
}

bool Line::Equals(const Line* other) const {
  return other != nullptr && engine::Mathf::Approximately(other->X, X) && engine::Mathf::Approximately(other->Y, Y);
}

}  // namespace Talvik::Features::HoleMap
