#include "engine/math/Vector2.h"

#include "engine/math/Vector3.h"

namespace engine {

// Same spring as the 3D form, with z held at 0.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  Vector3 velocity = currentVelocity;
  Vector3 result = Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
  currentVelocity = velocity;
  return result;
}

}  // namespace engine
