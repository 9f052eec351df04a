/*
 * Reaches a hit's or collision's transform, body and game object through its collider Ref,
 * returning null when the Ref yields no collider, so callers check the result before using it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
  Collider* c = collider.get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
