/*
 * Aligns a shadow transform with the sun: it takes the sun's yaw, keeps its own pitch and roll,
 * and is stretched along local z according to the sun's elevation.
 */
#include "src/environment/features/Shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"

namespace Talvik::Features::HoleMap {

namespace {
// fmod keeps the sign, hence the correction: -30 becomes 330, and 725 becomes 5.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}
}  // namespace

float Shadow::CalculateShadowScale(float angleDegrees) {
  const float clamped = std::clamp(angleDegrees, 0.1f, 89.9f);
  // An elevation of 45 degrees gives 1 and 30 gives about 1.73; anything at or below 0.1 gives
  // about 573.
  return 1.0f / std::tan(clamped * 3.14159265358979f / 180.0f);
}

void Shadow::Initialize(engine::Vector3 sunRotation) {
  engine::Transform* target = _shadowSunAngleScaleTransform.get();
  if (!target) return;
  const engine::Vector3 own = target->eulerAngles();
  target->SetRotation(engine::Quaternion::Euler(Wrap360(own.x), sunRotation.y, Wrap360(own.z)));
  target->SetLocalScale({1.0f, 1.0f, CalculateShadowScale(sunRotation.x)});
}

}  // namespace Talvik::Features::HoleMap
