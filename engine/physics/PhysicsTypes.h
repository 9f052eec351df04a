#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class SimulationMode {
  FixedUpdate,  // stepped by the frame loop in steps of Time::fixedDeltaTime
  Script,       // stepped only by Physics::Simulate
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, Continuous };

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// When two materials disagree, the mode further down this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// One query hit. A cleared hit has every field zero and no collider.
struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  int triangleIndex = -1;          // mesh colliders only
  Vector3 barycentricCoordinate;   // mesh colliders only
  Vector2 textureCoord;            // uv0 at the hit, mesh colliders only

  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;          // from the other collider towards this one
  float separation = 0.0f; // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision callback receives, seen from the receiving object.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other body, none for a static collider
  Vector3 relativeVelocity;  // the other's velocity minus this one's, before the step
  Vector3 impulse;           // total impulse of the step on this object
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
  GameObject* gameObject() const;
  Transform* transform() const;
};

// Components that want contact or trigger callbacks implement these; the
// physics layer finds them on the objects of both colliders.
class ICollisionReceiver {
 public:
  virtual ~ICollisionReceiver() = default;
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
};

class ITriggerReceiver {
 public:
  virtual ~ITriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
};

}  // namespace engine
