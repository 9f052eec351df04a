#pragma once

// Internal to engine/physics: what the world's parts share. PhysicsWorld.cpp
// holds the Bullet bridge (shapes, objects, poses, layers), PhysicsStep.cpp the
// step and its continuous sweep, PhysicsContacts.cpp the contact fixes, pairs
// and callbacks, PhysicsQueries.cpp the ray, sweep and overlap queries.

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

// Contacts closer than this count as touching (the original's contact offset).
inline constexpr float kContactOffset = 0.01f;
// A query shape this close to a collider at its start overlaps it: a ball
// placed on the ground from a height sample is within float rounding of it.
inline constexpr float kStartOverlap = 1e-4f;
// Triangles this close to a body take part in its contacts. Small: farther
// ones would give speculative contacts, which take energy out of a bounce.
inline constexpr float kGatherMargin = 0.002f;

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 En(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion En(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline ColliderState* StateOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderState*>(o->getUserPointer()) : nullptr;
}

inline bool IsDynamic(const ColliderState& s) {
  return s.body && !s.body->owner->isKinematic();
}

inline bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The point of triangle abc nearest to p.
inline btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

inline btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  if (len2 <= 0) return a;
  return a + ab * btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
}

inline void TriangleCorners(const MeshShapeData& m, int triangle, btVector3 (&v)[3]) {
  for (int k = 0; k < 3; ++k) {
    const int i = m.indices[static_cast<std::size_t>(triangle * 3 + k)];
    v[k] = btVector3(m.vertices[i * 3], m.vertices[i * 3 + 1], m.vertices[i * 3 + 2]);
  }
}

inline bool TriggerAllowed(const ColliderState& s, bool triggers) { return triggers || !s.trigger; }

inline bool LayerAllowed(const btBroadphaseProxy* proxy, int mask) {
  return (proxy->m_collisionFilterGroup & mask) != 0;
}

// A template, not std::function: no allocation per callback.
template <class F>
inline void GuardCall(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a physics callback: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a physics callback");
  }
}


// Contacts (PhysicsContacts.cpp): Bullet's hooks for new contact points and
// for combining two colliders' materials.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1);
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b);
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b);

}  // namespace engine::detail
