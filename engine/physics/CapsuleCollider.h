#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Height is the full length including both caps; direction 0, 1, 2 = x, y, z.
class CapsuleCollider final : public Collider {
  TALVIK_TYPE("UnityEngine.CapsuleCollider")
 public:
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int direction);

 private:
  Vector3 _center;
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
