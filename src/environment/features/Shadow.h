#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::HoleMap {

// A flat ground-shadow caster turned to the sun's yaw and stretched by its elevation.
class Shadow : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Shadow")
 public:
  // sunRotation: the sun's Euler angles (pitch, yaw, roll) in degrees.
  void Initialize(engine::Vector3 sunRotation);
  // 1 / tan of the elevation clamped to [0.1, 89.9] degrees, so the stretch stays finite.
  static float CalculateShadowScale(float angleDegrees);

  engine::Ref<engine::Transform> _shadowSunAngleScaleTransform;  // template data
};

}  // namespace Talvik::Features::HoleMap
