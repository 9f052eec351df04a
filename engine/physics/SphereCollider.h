#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Radius scaled by the largest absolute axis of the object's scale.
class SphereCollider final : public Collider {
  TALVIK_TYPE("UnityEngine.SphereCollider")
 public:
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& center);
  float radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  Vector3 _center;
  float _radius = 0.5f;
};

}  // namespace engine
