/*
 * Updates the capsule's parameters, storing the value before ShapeChanged so that a rebuild can
 * see it; setting an equal value rebuilds too.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  _direction = direction;
  ShapeChanged();
}

}  // namespace engine
