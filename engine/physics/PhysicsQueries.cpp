// The world's queries: rays, sphere and capsule sweeps, overlaps, and what a
// single collider answers.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldShared.h"

namespace engine::detail {

// ---- queries ---------------------------------------------------------------

namespace {

struct ClosestRay : btCollisionWorld::RayResultCallback {
  int mask;
  bool triggers;
  btVector3 normal{0, 0, 0};
  int triangle = -1;
  ClosestRay(int mask_, bool triggers_) : mask(mask_), triggers(triggers_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!LayerAllowed(proxy, mask)) return false;
    const ColliderState* s = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return s && TriggerAllowed(*s, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return r.m_hitFraction;
  }
};

// The first hit ends the ray: a fraction of 0 stops Bullet's search.
struct AnyRay : btCollisionWorld::RayResultCallback {
  int mask;
  bool triggers;
  AnyRay(int mask_, bool triggers_) : mask(mask_), triggers(triggers_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!LayerAllowed(proxy, mask)) return false;
    const ColliderState* s = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return s && TriggerAllowed(*s, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = 0;
    return 0;
  }
};

// Nearest hit per collider; nothing is pruned, so every collider is seen.
struct PerObjectHit {
  const btCollisionObject* object;
  btScalar fraction;
  btVector3 normal;
  btVector3 point;
  int triangle;
};

void KeepNearest(std::vector<PerObjectHit>& hits, const PerObjectHit& hit) {
  for (PerObjectHit& h : hits)
    if (h.object == hit.object) {
      if (hit.fraction < h.fraction) h = hit;
      return;
    }
  hits.push_back(hit);
}

struct AllRay : btCollisionWorld::RayResultCallback {
  int mask;
  bool triggers;
  std::vector<PerObjectHit>& hits;
  AllRay(int mask_, bool triggers_, std::vector<PerObjectHit>& hits_) : mask(mask_), triggers(triggers_), hits(hits_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!LayerAllowed(proxy, mask)) return false;
    const ColliderState* s = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return s && TriggerAllowed(*s, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    KeepNearest(hits, {r.m_collisionObject, r.m_hitFraction, n, btVector3(0, 0, 0),
                       r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1});
    return m_closestHitFraction;
  }
};

void AddOnce(std::vector<const ColliderState*>& list, const ColliderState* s) {
  if (s && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

// The colliders a query shape touches where it stands. With a cast direction, those the cast
// moves into are also listed in `entered`: every trigger it is inside, and every solid
// collider with a contact whose normal the direction runs against. A shape resting on a
// surface that the cast leaves touches it without entering it.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  int mask;
  bool triggers;
  std::vector<const ColliderState*>& found;
  std::vector<const ColliderState*>* entered = nullptr;
  btVector3 direction{0, 0, 0};
  OverlapCollector(const btCollisionObject* self_, int mask_, bool triggers_, std::vector<const ColliderState*>& found_)
      : self(self_), mask(mask_), triggers(triggers_), found(found_) {
    m_closestDistanceThreshold = kStartOverlap;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!LayerAllowed(proxy, mask)) return false;
    const ColliderState* s = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return s && TriggerAllowed(*s, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > kStartOverlap) return 0;
    const bool selfFirst = w0->getCollisionObject() == self;
    const ColliderState* s = StateOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    AddOnce(found, s);
    if (entered) {
      // Bullet's normal points from the second object towards the first.
      const btVector3 outOfOther = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      if ((s && s->trigger) || direction.dot(outOfOther) < 0) AddOnce(*entered, s);
    }
    return 0;
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  int mask;
  bool triggers;
  bool all;
  const std::vector<const ColliderState*>& skip;
  std::vector<PerObjectHit>& hits;
  SweepCollector(int mask_, bool triggers_, bool all_, const std::vector<const ColliderState*>& skip_,
                 std::vector<PerObjectHit>& hits_)
      : mask(mask_), triggers(triggers_), all(all_), skip(skip_), hits(hits_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!LayerAllowed(proxy, mask)) return false;
    const ColliderState* s = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return s && TriggerAllowed(*s, triggers) && std::find(skip.begin(), skip.end(), s) == skip.end();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const PerObjectHit hit{r.m_hitCollisionObject, r.m_hitFraction, n, r.m_hitPointLocal,
                           r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1};
    if (all) {
      KeepNearest(hits, hit);
      return m_closestHitFraction;
    }
    if (hits.empty()) hits.push_back(hit);
    else if (hit.fraction < hits[0].fraction) hits[0] = hit;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Scratch lists reused by every query: no allocation once they have grown.
std::vector<PerObjectHit>& ScratchHits() {
  static std::vector<PerObjectHit> hits;
  return hits;
}
std::vector<const ColliderState*>& ScratchOverlaps() {
  static std::vector<const ColliderState*> found;
  return found;
}
std::vector<const ColliderState*>& ScratchEntered() {
  static std::vector<const ColliderState*> entered;
  return entered;
}

// Barycentric weights of p (in the triangle's plane) on abc.
btVector3 Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
  const btScalar d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
  const btScalar denom = d00 * d11 - d01 * d01;
  if (denom == 0) return {1, 0, 0};
  const btScalar v = (d11 * d20 - d01 * d21) / denom;
  const btScalar w = (d00 * d21 - d01 * d20) / denom;
  return {1 - v - w, v, w};
}

}  // namespace

// An unbounded cast ends where it leaves the box around every collider,
// grown by the cast shape's reach.
float PhysicsWorld::UnboundedLength(const Vector3& origin, const Vector3& dir, float reach) const {
  btVector3 lo, hi;
  _broadphase->getBroadphaseAabb(lo, hi);
  lo -= btVector3(reach, reach, reach);
  hi += btVector3(reach, reach, reach);
  btScalar exit = 0;
  bool first = true;
  for (int i = 0; i < 3; ++i) {
    const btScalar d = dir[i];
    if (btFabs(d) < 1e-12f) continue;
    const btScalar t = ((d > 0 ? hi[i] : lo[i]) - origin[i]) / d;
    exit = first ? t : std::min(exit, t);
    first = false;
  }
  return std::max(exit, btScalar(0)) + 1.0f;
}

void PhysicsWorld::FillHit(const ColliderState& s, const btVector3& point, const btVector3& normal, float distance,
                           int triangle, RaycastHit& hit) const {
  hit = RaycastHit{};
  hit.collider = s.owner;
  hit.point = En(point);
  hit.normal = En(normal.fuzzyZero() ? normal : normal.normalized());
  hit.distance = distance;
  if (!s.mesh || triangle < 0 || static_cast<std::size_t>(triangle) >= s.mesh->sourceTriangle.size()) return;
  const MeshShapeData& m = *s.mesh;
  hit.triangleIndex = m.sourceTriangle[static_cast<std::size_t>(triangle)];
  btVector3 v[3];
  TriangleCorners(m, triangle, v);
  const btVector3 local = s.object->getWorldTransform().invXform(point);
  const btVector3 bary = Barycentric(local, v[0], v[1], v[2]);
  hit.barycentricCoordinate = En(bary);
  if (!m.uv.empty()) {
    Vector2 uv;
    for (int k = 0; k < 3; ++k) {
      const Vector2 t = m.uv[static_cast<std::size_t>(m.indices[static_cast<std::size_t>(triangle * 3 + k)])];
      uv.x += t.x * bary[k];
      uv.y += t.y * bary[k];
    }
    hit.textureCoord = uv;
  }
}

// The exact distance to the triangle's plane along the ray; Bullet's own is
// relative to the cast length, which is long for the ground casts.
bool PhysicsWorld::RefineMeshRayHit(const ColliderState& s, int triangle, const btVector3& from,
                                    const btVector3& dir, float& distance) const {
  if (!s.mesh || triangle < 0 || static_cast<std::size_t>(triangle) >= s.mesh->sourceTriangle.size()) return false;
  btVector3 v[3];
  TriangleCorners(*s.mesh, triangle, v);
  const btTransform& tr = s.object->getWorldTransform();
  const btVector3 a = tr(v[0]);
  const btVector3 n = (tr(v[1]) - a).cross(tr(v[2]) - a);
  const btScalar denom = n.dot(dir);
  if (btFabs(denom) < 1e-12f) return false;
  const btScalar t = n.dot(a - from) / denom;
  if (!std::isfinite(t) || t < 0) return false;
  distance = t;
  return true;
}

bool PhysicsWorld::RayClosest(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
                              RaycastHit& hit) {
  Sync();
  const float length = std::isinf(maxDistance) ? UnboundedLength(origin, dir, 0.0f) : maxDistance;
  if (!(length > 0)) return false;
  const btVector3 from = Bt(origin), d = Bt(dir), to = from + d * length;
  ClosestRay cb(mask, triggers);
  cb.m_flags = (queriesHitBackfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces)) |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  _world->rayTest(from, to, cb);
  if (!cb.m_collisionObject) return false;
  const ColliderState& s = *StateOf(cb.m_collisionObject);
  float distance = cb.m_closestHitFraction * length;
  if (s.mesh) RefineMeshRayHit(s, cb.triangle, from, d, distance);
  FillHit(s, from + d * distance, cb.normal, distance, cb.triangle, hit);
  return true;
}

bool PhysicsWorld::RayAny(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers) {
  Sync();
  const float length = std::isinf(maxDistance) ? UnboundedLength(origin, dir, 0.0f) : maxDistance;
  if (!(length > 0)) return false;
  const btVector3 from = Bt(origin), to = from + Bt(dir) * length;
  AnyRay cb(mask, triggers);
  cb.m_flags = (queriesHitBackfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces)) |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  _world->rayTest(from, to, cb);
  return cb.m_collisionObject != nullptr;
}

void PhysicsWorld::RayAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
                          std::vector<RaycastHit>& out) {
  out.clear();
  Sync();
  const float length = std::isinf(maxDistance) ? UnboundedLength(origin, dir, 0.0f) : maxDistance;
  if (!(length > 0)) return;
  const btVector3 from = Bt(origin), d = Bt(dir), to = from + d * length;
  std::vector<PerObjectHit>& hits = ScratchHits();
  hits.clear();
  AllRay cb(mask, triggers, hits);
  cb.m_flags = (queriesHitBackfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces)) |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  _world->rayTest(from, to, cb);
  for (const PerObjectHit& h : hits) {
    const ColliderState& s = *StateOf(h.object);
    float distance = h.fraction * length;
    if (s.mesh) RefineMeshRayHit(s, h.triangle, from, d, distance);
    RaycastHit& hit = out.emplace_back();
    FillHit(s, from + d * distance, h.normal, distance, h.triangle, hit);
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.get()->GetInstanceID() < b.collider.get()->GetInstanceID();
  });
}

int PhysicsWorld::Sweep(const Vector3& p0, const Vector3& p1, float radius, const Vector3& dir, float maxDistance,
                        int mask, bool triggers, bool all, std::span<RaycastHit> out, const ColliderState* ignore,
                        int* nearestTriangle) {
  Sync();
  const bool capsule = !Same(p0, p1);
  btSphereShape sphere(radius);
  const btVector3 a = Bt(p0), b = Bt(p1);
  const btVector3 axis = b - a;
  btCapsuleShape capsuleShape(radius, capsule ? axis.length() : 0.0f);
  btConvexShape* shape = capsule ? static_cast<btConvexShape*>(&capsuleShape) : &sphere;
  const btQuaternion q = capsule ? shortestArcQuat(btVector3(0, 1, 0), axis.normalized()) : btQuaternion::getIdentity();
  const btTransform start(q, (a + b) * 0.5f);

  // Every collider touched at the start is left out of the sweep. The list form reports, at
  // distance 0, those the cast moves into (all of them for a cast without a direction); a
  // ball lying on the ground and struck away from it does not start inside the ground.
  std::vector<const ColliderState*>& overlaps = ScratchOverlaps();
  std::vector<const ColliderState*>& entered = ScratchEntered();
  overlaps.clear();
  entered.clear();
  const bool moving = dir.sqrMagnitude() != 0.0f;
  {
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(start);
    OverlapCollector cb(&probe, mask, triggers, overlaps);
    if (all && moving) {
      cb.entered = &entered;
      cb.direction = Bt(dir);
    }
    _world->contactTest(&probe, cb);
  }
  auto byId = [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; };
  std::sort(overlaps.begin(), overlaps.end(), byId);
  std::sort(entered.begin(), entered.end(), byId);
  if (ignore) {
    overlaps.erase(std::remove(overlaps.begin(), overlaps.end(), ignore), overlaps.end());
    overlaps.push_back(ignore);  // last, so the list form never reports it
  }

  int count = 0;
  const int capacity = static_cast<int>(out.size());
  if (all) {
    for (const ColliderState* s : moving ? entered : overlaps) {
      if (s == ignore) continue;
      if (count >= capacity) return count;
      RaycastHit& hit = out[static_cast<std::size_t>(count++)];
      hit = RaycastHit{};
      hit.collider = s->owner;
      hit.normal = -dir;
    }
  }
  if (!moving || count >= capacity) return count;
  const float length =
      std::isinf(maxDistance) ? UnboundedLength(p0, dir, radius + (p1 - p0).magnitude()) : maxDistance;
  if (!(length > 0)) return count;
  const btVector3 d = Bt(dir);
  const btTransform end(q, start.getOrigin() + d * length);
  std::vector<PerObjectHit>& hits = ScratchHits();
  hits.clear();
  SweepCollector cb(mask, triggers, all, overlaps, hits);
  _world->convexSweepTest(shape, start, end, cb, 0.0f);

  const std::size_t first = static_cast<std::size_t>(count);
  for (const PerObjectHit& h : hits) {
    if (count >= capacity) break;
    const ColliderState& s = *StateOf(h.object);
    float distance = h.fraction * length;
    btVector3 point = h.point;
    if (s.mesh && !capsule && h.triangle >= 0) {
      // A face hit has an exact distance: where the sphere meets the plane.
      btVector3 v[3];
      TriangleCorners(*s.mesh, h.triangle, v);
      const btTransform& tr = s.object->getWorldTransform();
      const btVector3 t0 = tr(v[0]), t1 = tr(v[1]), t2 = tr(v[2]);
      btVector3 n = (t1 - t0).cross(t2 - t0);
      if (!n.fuzzyZero()) {
        n.normalize();
        if (n.dot(a - t0) < 0) n = -n;
        const btScalar rate = -n.dot(d);
        const btScalar t = (n.dot(a - t0) - radius) / rate;
        if (rate > 1e-6f && t >= 0 && std::isfinite(t)) {
          const btVector3 touch = a + d * t - n * radius;
          const btVector3 w = Barycentric(touch, t0, t1, t2);
          if (w.x() >= 0 && w.y() >= 0 && w.z() >= 0 && t <= length) {
            distance = t;
            point = touch;
          }
        }
      }
    }
    if (nearestTriangle && !all) *nearestTriangle = s.mesh ? h.triangle : -1;
    RaycastHit& hit = out[static_cast<std::size_t>(count++)];
    FillHit(s, point, h.normal, distance, h.triangle, hit);
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.begin() + count,
            [](const RaycastHit& x, const RaycastHit& y) {
              if (x.distance != y.distance) return x.distance < y.distance;
              return x.collider.get()->GetInstanceID() < y.collider.get()->GetInstanceID();
            });
  return count;
}

int PhysicsWorld::Overlap(const Vector3& p0, const Vector3& p1, float radius, int mask, bool triggers,
                          std::vector<Collider*>& out) {
  Sync();
  out.clear();
  const bool capsule = !Same(p0, p1);
  btSphereShape sphere(radius);
  const btVector3 a = Bt(p0), b = Bt(p1);
  const btVector3 axis = b - a;
  btCapsuleShape capsuleShape(radius, capsule ? axis.length() : 0.0f);
  btCollisionObject probe;
  probe.setCollisionShape(capsule ? static_cast<btCollisionShape*>(&capsuleShape) : &sphere);
  const btQuaternion q = capsule ? shortestArcQuat(btVector3(0, 1, 0), axis.normalized()) : btQuaternion::getIdentity();
  probe.setWorldTransform(btTransform(q, (a + b) * 0.5f));
  std::vector<const ColliderState*>& found = ScratchOverlaps();
  found.clear();
  OverlapCollector cb(&probe, mask, triggers, found);
  cb.m_closestDistanceThreshold = 0.0f;
  _world->contactTest(&probe, cb);
  std::sort(found.begin(), found.end(), [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
  for (const ColliderState* s : found) out.push_back(s->owner);
  return static_cast<int>(out.size());
}

bool PhysicsWorld::ColliderRaycast(const ColliderState& s, const Vector3& origin, const Vector3& dir,
                                   float maxDistance, RaycastHit& hit) {
  Sync();
  if (!s.object) return false;
  const float length = std::isinf(maxDistance) ? UnboundedLength(origin, dir, 0.0f) : maxDistance;
  if (!(length > 0)) return false;
  const btVector3 from = Bt(origin), d = Bt(dir), to = from + d * length;
  ClosestRay cb(-1, true);
  cb.m_flags = (queriesHitBackfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces)) |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), s.object.get(), s.shape.get(),
                                  s.object->getWorldTransform(), cb);
  if (!cb.m_collisionObject) return false;
  float distance = cb.m_closestHitFraction * length;
  if (s.mesh) RefineMeshRayHit(s, cb.triangle, from, d, distance);
  FillHit(s, from + d * distance, cb.normal, distance, cb.triangle, hit);
  return true;
}

Bounds PhysicsWorld::ColliderBounds(const ColliderState& s) const {
  if (!s.object) return Bounds{};
  btVector3 lo, hi;
  s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
  Bounds bounds;
  bounds.SetMinMax(En(lo), En(hi));
  return bounds;
}

// Kept triangles remember their mesh index in rising order.
bool PhysicsWorld::ColliderTriangle(const ColliderState& s, int sourceTriangle, Vector3 (&corners)[3]) const {
  if (!s.object || !s.mesh) return false;
  const std::vector<int>& source = s.mesh->sourceTriangle;
  const auto it = std::lower_bound(source.begin(), source.end(), sourceTriangle);
  if (it == source.end() || *it != sourceTriangle) return false;
  btVector3 v[3];
  TriangleCorners(*s.mesh, static_cast<int>(it - source.begin()), v);
  const btTransform& tr = s.object->getWorldTransform();
  for (int k = 0; k < 3; ++k) corners[k] = En(tr(v[k]));
  return true;
}

Vector3 PhysicsWorld::ColliderClosestPoint(const ColliderState& s, const Vector3& p) const {
  if (!s.object) return p;
  const btTransform& tr = s.object->getWorldTransform();
  const btVector3 local = tr.invXform(Bt(p));
  btVector3 nearest = local;
  switch (s.shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(s.shape.get())->getRadius();
      if (local.length2() > r * r) nearest = local.normalized() * r;
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(s.shape.get())->getHalfExtentsWithMargin();
      for (int i = 0; i < 3; ++i) nearest[i] = btClamped(local[i], -half[i], half[i]);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* c = static_cast<const btCapsuleShape*>(s.shape.get());
      btVector3 tip(0, 0, 0);
      tip[c->getUpAxis()] = c->getHalfHeight();
      const btVector3 onAxis = ClosestOnSegment(local, -tip, tip);
      const btVector3 offset = local - onAxis;
      if (offset.length2() > c->getRadius() * c->getRadius()) nearest = onAxis + offset.normalized() * c->getRadius();
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      // A triangle mesh has no inside: the nearest point of its surface.
      const MeshShapeData& m = *s.mesh;
      btScalar best = BT_LARGE_FLOAT;
      const int triangles = static_cast<int>(m.indices.size() / 3);
      for (int t = 0; t < triangles; ++t) {
        btVector3 v[3];
        TriangleCorners(m, t, v);
        const btVector3 c = ClosestOnTriangle(local, v[0], v[1], v[2]);
        const btScalar d = (c - local).length2();
        if (d < best) {
          best = d;
          nearest = c;
        }
      }
      break;
    }
    default:
      break;
  }
  return En(tr(nearest));
}

}  // namespace engine::detail
