#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

class Rigidbody;

// Base of the collision shapes. An enabled collider on an active object is in
// the physics world at once: queries see it without a step. A collider on an
// object with a Rigidbody moves with that body; any other collider is static
// and follows its transform.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  // None means the default material.
  const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) { _material = std::move(material); }
  // The material used in contacts (the default one when none is set).
  const PhysicsMaterial& EffectiveMaterial() const;

  Rigidbody* attachedRigidbody() const;

  // World-space box around the collider; empty (zero) when it is not in the world.
  Bounds bounds() const;
  // The point of the collider nearest to `position`; `position` itself when inside.
  Vector3 ClosestPoint(const Vector3& position) const;
  // A ray against this collider alone (triggers included).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shape parameters changed: rebuilt in the world at once.
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  friend class Rigidbody;
  friend class MeshCollider;
  detail::ColliderState* _state = nullptr;
  std::shared_ptr<PhysicsMaterial> _material;
  bool _isTrigger = false;
};

}  // namespace engine
