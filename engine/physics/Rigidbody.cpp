/*
 * Keeps a body's settings, velocities and accumulated forces, and passes on to the physics world
 * the changes it has to act on at once. Velocity and force calls write fields here and wake the
 * body, while mass, kinematic, detection, pose and sleep changes also notify the world, provided
 * `_state` is set and a world exists. Vectors and rotations that are not finite are refused before
 * any field changes.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
detail::PhysicsWorld* World() { return detail::PhysicsWorld::Exists() ? &detail::PhysicsWorld::Get() : nullptr; }
}  // namespace

// Covers a body destroyed while it still has a state, whose `owner` pointer would otherwise dangle
// in the world.
Rigidbody::~Rigidbody() {
  if (_state && World()) World()->RemoveBody(*this);
}

void Rigidbody::OnEnable() { detail::PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (_state && World()) World()->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negation so that NaN is refused too; infinity needs the second test. Zero must
  // stay out because the impulse modes divide by `_mass`.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody mass must be positive and finite; kept " + std::to_string(_mass) + ".");
    return;
  }
  _mass = mass;
  if (_state && World()) World()->BodyMassChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  // A body turning dynamic starts awake. The flag is cleared directly, so the world gets the one
  // BodyKinematicChanged call, with both fields already updated.
  if (!kinematic) _sleeping = false;
  _isKinematic = kinematic;
  if (_state && World()) World()->BodyKinematicChanged(*this);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
  // std::max(0.0f, NaN) yields 0, so without this test a NaN would replace the old limit with
  // zero.
  if (std::isnan(value)) return;
  _maxAngularVelocity = std::max(0.0f, value);
}

void Rigidbody::SetSleepThreshold(float value) {
  if (std::isnan(value)) return;
  _sleepThreshold = std::max(0.0f, value);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _detection = mode;
  if (_state && World()) World()->BodyDetectionChanged(*this);
}

Vector3 Rigidbody::velocity() const { return _velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) {
    Log::Warning("Rigidbody velocity must be finite; ignored.");
    return;
  }
  _velocity = velocity;
  // A kinematic body only stores the value, without being woken.
  if (!_isKinematic) WakeUp();
}

Vector3 Rigidbody::angularVelocity() const { return _angularVelocity; }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) {
    Log::Warning("Rigidbody angular velocity must be finite; ignored.");
    return;
  }
  _angularVelocity = velocity;
  if (!_isKinematic) WakeUp();
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(const Vector3& position) {
  if (!Finite(position)) {
    Log::Warning("Rigidbody position must be finite; ignored.");
    return;
  }
  // Written first, so the new pose is already in the transform when BodyPoseSet runs.
  transform()->SetPosition(position);
  if (_state && World()) World()->BodyPoseSet(*this);
}

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetRotation(const Quaternion& rotation) {
  if (!Finite(rotation)) {
    Log::Warning("Rigidbody rotation must be finite; ignored.");
    return;
  }
  transform()->SetRotation(rotation);
  if (_state && World()) World()->BodyPoseSet(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Warning("Rigidbody force must be finite; ignored.");
    return;
  }
  // Forces on a kinematic body are dropped, not saved up for when it turns dynamic.
  if (_isKinematic) return;
  // With mass 2 and a force of 10, Force accumulates 10 and Acceleration 20, which the step's
  // division by mass turns back into 10; Impulse adds 5 to the velocity, VelocityChange 10.
  switch (mode) {
    case ForceMode::Force: _force += force; break;
    case ForceMode::Acceleration: _force += force * _mass; break;
    case ForceMode::Impulse: _velocity += force / _mass; break;
    case ForceMode::VelocityChange: _velocity += force; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Finite(torque)) {
    Log::Warning("Rigidbody torque must be finite; ignored.");
    return;
  }
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _torque += torque; break;
    case ForceMode::Acceleration: _torque += torque * _mass; break;
    // Impulses around the axes as if the inertia were the mass: close enough
    // for the spins the component sets directly.
    case ForceMode::Impulse: _angularVelocity += torque / _mass; break;
    case ForceMode::VelocityChange: _angularVelocity += torque; break;
  }
  WakeUp();
}

// Clears the accumulated force and torque as well, so nothing added before the call acts after a
// later wake.
void Rigidbody::Sleep() {
  _velocity = {};
  _angularVelocity = {};
  _force = {};
  _torque = {};
  _sleeping = true;
  _sleepTimer = 0.0f;
  if (_state && World()) World()->BodySlept(*this);
}

// The timer restarts even on an awake body, so each force or velocity set on a dynamic body
// postpones sleep. The world hears only of a real change from asleep to awake.
void Rigidbody::WakeUp() {
  _sleepTimer = 0.0f;
  if (!_sleeping) return;
  _sleeping = false;
  if (_state && World()) World()->BodyWoken(*this);
}

}  // namespace engine
