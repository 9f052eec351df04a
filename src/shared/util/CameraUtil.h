#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Talvik::Shared {

class CameraUtil {
 public:
  CameraUtil() = delete;
  // The screen point of worldPoint; a point on or behind the camera plane is first moved just
  // in front of it, so it lands on the side where it lies instead of mirrored.
  static engine::Vector2 WorldToScreenPointProjected(const engine::Camera& camera, const engine::Vector3& worldPoint);
};

}  // namespace Talvik::Shared
