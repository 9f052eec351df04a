#include <algorithm>
#include <cmath>

// The world's step: velocities in the original's form, Bullet's solve, poses and
// sleep written back, then the continuous sweep, pairs and callbacks.
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldShared.h"

namespace engine::detail {

namespace {

// Kinetic energy must stay below the threshold this long before a body sleeps.
constexpr float kSleepDelay = 0.4f;

}  // namespace

// ---- stepping --------------------------------------------------------------

// Runs once per fixed step of the frame loop.
void PhysicsWorld::FixedUpdate() {
  if (mode != SimulationMode::FixedUpdate) return;
  const float step = Time::fixedDeltaTime();
  if (step > 0.0f) Step(step);
}

void PhysicsWorld::Step(float dt) {
  if (_delivering) {
    Log::Warning("Physics.Simulate called from a physics callback is ignored.");
    return;
  }
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  Sync(true);
  _world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;

  // Velocities in the original's form; Bullet only solves contacts and integrates.
  for (BodyState* b : _bodies) {
    Rigidbody& rb = *b->owner;
    btRigidBody* r = b->rigid();
    rb._preStepVelocity = rb.isKinematic() ? Vector3{} : rb._velocity;
    if (!r || rb.isKinematic() || rb.IsSleeping()) continue;
    const float invMass = r->getInvMass();
    Vector3 v = rb._velocity;
    Vector3 w = rb._angularVelocity;
    if (rb.useGravity()) v += gravity * dt;
    v += rb._force * (invMass * dt);
    w += En(r->getInvInertiaTensorWorld() * Bt(rb._torque)) * dt;
    v *= 1.0f - std::min(1.0f, rb.drag() * dt);
    w *= 1.0f - std::min(1.0f, rb.angularDrag() * dt);
    const float maxW = rb.maxAngularVelocity();
    if (w.sqrMagnitude() > maxW * maxW) w *= maxW / w.magnitude();
    rb._force = {};
    rb._torque = {};
    r->setLinearVelocity(Bt(v));
    r->setAngularVelocity(Bt(w));
    r->clearForces();
  }

  // Triangle meshes have no margin, so that queries are exact; during the
  // step they get one, so that their triangles are gathered for contacts
  // before a body reaches them.
  for (ColliderState* s : _colliders)
    if (s->mesh && s->shape) s->shape->setMargin(kGatherMargin);
  for (BodyState* b : _bodies)
    if (btRigidBody* r = b->rigid()) b->owner->_stepStart = En(r->getWorldTransform().getOrigin());
  _world->stepSimulation(dt, 0, dt);
  for (ColliderState* s : _colliders)
    if (s->mesh && s->shape) s->shape->setMargin(0.0f);

  for (BodyState* b : _bodies) {
    Rigidbody& rb = *b->owner;
    btRigidBody* r = b->rigid();
    if (!r || rb.isKinematic()) continue;
    if (rb.IsSleeping()) {
      if (r->getActivationState() == ISLAND_SLEEPING) continue;
      rb._sleeping = false;  // an awake body touching it woke it
      rb._sleepTimer = 0.0f;
      BodyWoken(rb);
    }
    Vector3 v = En(r->getLinearVelocity());
    Vector3 w = En(r->getAngularVelocity());
    const float maxW = rb.maxAngularVelocity();
    if (w.sqrMagnitude() > maxW * maxW) {
      w *= maxW / w.magnitude();
      r->setAngularVelocity(Bt(w));
    }
    rb._velocity = v;
    rb._angularVelocity = w;
    ColliderState& s = *b->collider;
    const btTransform& tr = r->getWorldTransform();
    const Quaternion q = En(tr.getRotation());
    const Vector3 p = En(tr.getOrigin()) - q * s.center;
    rb.transform()->SetPositionAndRotation(p, q);
    RefreshPose(s);

    const btVector3 invI = r->getInvInertiaDiagLocal();
    const btVector3 wl = tr.getBasis().transpose() * Bt(w);
    float rot = 0.0f;
    for (int i = 0; i < 3; ++i)
      if (invI[i] > 0) rot += wl[i] * wl[i] / invI[i];
    const float energy = 0.5f * v.sqrMagnitude() + 0.5f * rot * r->getInvMass();
    if (energy < rb.sleepThreshold()) {
      rb._sleepTimer += dt;
      if (rb._sleepTimer >= kSleepDelay) rb.Sleep();
    } else {
      rb._sleepTimer = 0.0f;
    }
  }

  SweepContinuousBodies();
  CollectPairs();
  BuildEvents();
  Deliver();
}

// A continuous body that went through something during the step is put back
// where it first touched it, keeping its velocity: the next step's contact
// then answers the impact.
void PhysicsWorld::SweepContinuousBodies() {
  for (BodyState* b : _bodies) {
    Rigidbody& rb = *b->owner;
    btRigidBody* r = b->rigid();
    if (!r || rb.isKinematic() || rb.IsSleeping() || rb.collisionDetectionMode() != CollisionDetectionMode::Continuous)
      continue;
    if (r->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE || b->collider->trigger) continue;
    const float radius = static_cast<const btSphereShape*>(r->getCollisionShape())->getRadius();
    const Vector3 from = rb._stepStart;
    const Vector3 to = En(r->getWorldTransform().getOrigin());
    const Vector3 motion = to - from;
    const float length = motion.magnitude();
    if (length <= radius * 0.5f) continue;
    RaycastHit hit;
    int triangle = -1;
    const int mask = static_cast<int>(_layerMasks[static_cast<std::size_t>(b->collider->layer)]);
    if (Sweep(from, from, radius, motion / length, length, mask, false, false, std::span<RaycastHit>(&hit, 1),
              b->collider, &triangle) == 0)
      continue;
    // Gliding along a surface, or sinking into it less than the contacts
    // can push out, is left to the contacts.
    if (EndSink(hit, triangle, from, to, radius) < radius * 0.25f) continue;
    const Vector3 stop = from + motion * (std::max(0.0f, hit.distance - 1e-4f) / length);
    btTransform tr = r->getWorldTransform();
    tr.setOrigin(Bt(stop));
    r->setWorldTransform(tr);
    r->setInterpolationWorldTransform(tr);
    _world->updateSingleAabb(r);
    ColliderState& s = *b->collider;
    rb.transform()->SetPosition(stop - s.rotation * s.center);
    RefreshPose(s);
  }
}

// How deep the body's end pose sinks into what its sweep hit. On a mesh face it
// is measured against the face's plane: a sweep's normal at a seam of a flat
// mesh can lean far off the face a few micrometres above it, which would take
// a ball rolling over the seam for one sinking into the ground.
float PhysicsWorld::EndSink(const RaycastHit& hit, int triangle, const Vector3& from, const Vector3& to,
                            float radius) const {
  const Collider* c = hit.collider.get();
  const ColliderState* s = c ? c->_state : nullptr;
  if (s && s->mesh && s->object && triangle >= 0 &&
      static_cast<std::size_t>(triangle) < s->mesh->sourceTriangle.size()) {
    btVector3 v[3];
    TriangleCorners(*s->mesh, triangle, v);
    const btTransform& tr = s->object->getWorldTransform();
    const btVector3 a = tr(v[0]);
    btVector3 n = (tr(v[1]) - a).cross(tr(v[2]) - a);
    if (!n.fuzzyZero()) {
      n.normalize();
      if (n.dot(Bt(from) - a) < 0) n = -n;  // towards where the body came from
      return radius - static_cast<float>(n.dot(Bt(to) - a));
    }
  }
  const Vector3 motion = to - from;
  const float length = motion.magnitude();
  return (length - hit.distance) * -Vector3::Dot(motion / length, hit.normal);
}

}  // namespace engine::detail
