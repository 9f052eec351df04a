/*
 * Ties a collider to the physics world: OnEnable adds it, while OnDisable and the destructor
 * remove it. A non-null _state means it is registered, and without one the queries return
 * fallbacks.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
const PhysicsMaterial& DefaultMaterial() {
  static const PhysicsMaterial material{"Default"};
  return material;
}
}  // namespace

Collider::~Collider() {
  // The world may already be gone at destruction, so Exists is asked first.
  if (_state && detail::PhysicsWorld::Exists()) detail::PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::OnEnable() { detail::PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (_state) detail::PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (_state) detail::PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  // The world takes the new filters at the next sync; a query or step does one.
  if (_state) detail::PhysicsWorld::Get().FlagsChanged();
}

const PhysicsMaterial& Collider::EffectiveMaterial() const { return _material ? *_material : DefaultMaterial(); }

Rigidbody* Collider::attachedRigidbody() const {
  // The registered body wins; otherwise the hierarchy is searched.
  if (_state && _state->body) return _state->body->owner;
  return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
  if (!_state) return Bounds{};
  // Applies pending changes before reading the box.
  detail::PhysicsWorld::Get().Sync();
  return detail::PhysicsWorld::Get().ColliderBounds(*_state);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  if (!_state) return position;
  detail::PhysicsWorld::Get().Sync();
  return detail::PhysicsWorld::Get().ColliderClosestPoint(*_state, position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // Reset first, so a miss leaves no stale hit.
  hit = RaycastHit{};
  if (!_state || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
  const Vector3 o = ray.origin, d = ray.direction;
  // One infinite or NaN component makes the whole sum non-finite, so a single test covers all six.
  if (!std::isfinite(o.x + o.y + o.z + d.x + d.y + d.z) || d.sqrMagnitude() == 0.0f) return false;
  return detail::PhysicsWorld::Get().ColliderRaycast(*_state, o, d.normalized(), maxDistance, hit);
}

}  // namespace engine
