/*
 * Describes a box collider by centre and size, starting as a unit cube; the setters also notify
 * the base class.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  TALVIK_TYPE("UnityEngine.BoxCollider")
 public:
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& center);
  Vector3 size() const { return _size; }
  void SetSize(const Vector3& size);

 private:
  Vector3 _center;
  Vector3 _size = Vector3::one();
};

}  // namespace engine
