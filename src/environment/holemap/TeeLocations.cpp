/*
 * Shifts a tee into world space; call it once, as each call subtracts again.
 */
#include "src/environment/holemap/TeeLocations.h"

namespace Talvik::Features::HoleMap {

void TeeLocations::Initialize(const engine::Vector3& mapOffset) {
  X -= mapOffset.x;
  Y -= mapOffset.z;
  TeeboxPoint = engine::Vector2(X, Y);
}

}  // namespace Talvik::Features::HoleMap
