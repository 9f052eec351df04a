#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorld;
}  // namespace detail

class Collider;

// A simulated body. It moves with the first collider on its own object; other
// colliders (children included) stay static. Per step, for an awake dynamic
// body: v += (gravity + force / m) * dt, then v *= 1 - min(1, drag * dt) and
// w *= 1 - min(1, angularDrag * dt), then |w| is clamped to
// maxAngularVelocity; contacts are solved after that. Drag is stored as given.
//
// Kinematic: not integrated, infinite mass, follows transform writes. The
// velocities it had are kept while kinematic and given back when it turns
// dynamic again. A body sleeps once its mass-normalised kinetic energy stays
// below sleepThreshold for 0.4 s; 0 never sleeps.
class Rigidbody final : public Behaviour {
  TALVIK_TYPE("UnityEngine.Rigidbody")
 public:
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use) { _useGravity = use; }
  float drag() const { return _drag; }
  void SetDrag(float drag) { _drag = drag; }
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag) { _angularDrag = drag; }
  float maxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float value);
  float sleepThreshold() const { return _sleepThreshold; }
  void SetSleepThreshold(float value);
  CollisionDetectionMode collisionDetectionMode() const { return _detection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // Setting a velocity wakes the body.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  // The body's pose; setting it teleports the body and its transform.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);

  // Force and Acceleration act in the next step; Impulse and VelocityChange
  // change the velocity at once. Any of them wakes the body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const { return _sleeping; }
  // Zeroes the velocities; the body stays asleep until a velocity, force or
  // an awake body touching it wakes it.
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  detail::BodyState* _state = nullptr;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  float _maxAngularVelocity = 7.0f;
  float _sleepThreshold = 0.005f;
  bool _isKinematic = false;
  bool _useGravity = true;
  bool _sleeping = false;
  float _sleepTimer = 0.0f;
  CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
  // Held here while the body is kinematic or outside the world.
  Vector3 _velocity;
  Vector3 _angularVelocity;
  Vector3 _force;
  Vector3 _torque;
  Vector3 _preStepVelocity;
  Vector3 _stepStart;
};

}  // namespace engine
