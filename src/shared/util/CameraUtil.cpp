/*
 * Maps a world point to screen coordinates, first pushing a point behind the camera forward along
 * the view axis.
 */
#include "src/shared/util/CameraUtil.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Talvik::Shared {

engine::Vector2 CameraUtil::WorldToScreenPointProjected(const engine::Camera& camera,
                                                        const engine::Vector3& worldPoint) {
  const engine::Vector3 f = camera.transform()->forward();
  const engine::Vector3 o = camera.transform()->position();
  const float depth = engine::Vector3::Dot(f, worldPoint - o);
  engine::Vector3 p = worldPoint;
  // At depth -2 the point moves 2.02 along forward and ends at depth 0.02, its sideways offset
  // unchanged.
  if (depth <= 0.0f) p = worldPoint - f * depth * 1.01f;
  const engine::Vector3 s = camera.WorldToScreenPoint(p);
  return {s.x, s.y};
}

}  // namespace Talvik::Shared
