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

// Keeps only the nearest hit. Each accepted hit lowers m_closestHitFraction, which Bullet uses to
// pass over anything farther along the ray. The triangle stays -1 when the hit brings no shape
// info, and FillHit and RefineMeshRayHit both take -1 to mean there is no mesh face to work with.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  int mask;
  bool triggers;
  btVector3 normal{0, 0, 0};
  int triangle = -1;
  ClosestRay(int mask_, bool triggers_) : mask(mask_), triggers(triggers_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!LayerAllowed(proxy, mask)) return false;
    // Objects for which StateOf gives null are refused here. That is why RayClosest can
    // dereference StateOf of the hit object without testing it again.
    const ColliderState* s = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return s && TriggerAllowed(*s, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // Bullet may hand over the normal in the object's own space. A direction is turned by the
    // basis alone, since adding the object's position would spoil it.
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
    // RayAny reads nothing but this pointer, so no normal, triangle or distance is kept.
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = 0;
    return 0;
  }
};

// Nearest hit per collider; nothing is pruned, so every collider is seen.
struct PerObjectHit {
  // The fraction is of the whole cast length, so callers multiply it by their length to get a
  // distance. Ray hits leave the point at zero because RayAll works it out from the refined
  // distance; sweeps fill it in.
  const btCollisionObject* object;
  btScalar fraction;
  btVector3 normal;
  btVector3 point;
  int triangle;
};

// A mesh can report many triangles for one object, and this folds them into one entry by a linear
// search. Fractions 0.6 and then 0.4 for the same object leave a single entry at 0.4; an equal
// fraction leaves the earlier hit in place.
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
    // Returning the fraction unchanged, rather than that of this hit, keeps the ray at its full
    // length, so colliders behind this one are still reported.
    return m_closestHitFraction;
  }
};

// A contact test can report several points for one pair of objects, so duplicates are dropped
// here. Null states are dropped too, which lets callers use the list entries without checking.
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
    // Contacts out to this distance are reported, which suits the start test of Sweep. Overlap
    // sets the threshold to 0 after construction, but the distance test in addSingleResult still
    // applies to it.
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
    // Bullet may pass the probe as either object of the pair, so the other one has to be picked
    // out by comparing with self. The sign of the normal below depends on the same answer.
    const bool selfFirst = w0->getCollisionObject() == self;
    const ColliderState* s = StateOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    AddOnce(found, s);
    if (entered) {
      // Bullet's normal points from the second object towards the first.
      const btVector3 outOfOther = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      // For a shape on the ground the outward normal is (0, 1, 0). A cast along (0, -1, 0) gives a
      // dot product of -1 and enters the ground; one along (0, 1, 0) gives 1 and does not. Sliding
      // along the surface gives 0, which does not count as entering either.
      if ((s && s->trigger) || direction.dot(outOfOther) < 0) AddOnce(*entered, s);
    }
    return 0;
  }
};

// Works in two modes. With `all` set it gathers the nearest hit of each collider and never
// shortens the cast; otherwise `hits` holds at most one entry, the nearest so far, and the cast
// shrinks to it. Colliders in `skip` are refused before they are measured. Both lists belong to
// the caller and must outlive the collector.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  int mask;
  bool triggers;
  bool all;
  const std::vector<const ColliderState*>& skip;
  std::vector<PerObjectHit>& hits;
  bool takeTie = false;  // an equal hit replaces the kept one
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
    // An equal fraction normally leaves the kept hit alone. MeshCastHits::reportHit raises takeTie
    // around its call when the new triangle comes earlier in Bullet's order, and then the equal
    // hit wins.
    if (hits.empty()) hits.push_back(hit);
    else if (hit.fraction < hits[0].fraction || (takeTie && hit.fraction == hits[0].fraction)) hits[0] = hit;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Scratch lists reused by every query: no allocation once they have grown.
std::vector<PerObjectHit>& ScratchHits() {
  // There is one list for the whole program, so each user clears it first and must finish reading
  // before another query starts. Two queries must not run at the same time.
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

// Squared distance between segments pq and ab.
btScalar SegmentSegmentDistance2(const btVector3& p, const btVector3& q, const btVector3& a, const btVector3& b) {
  const btVector3 d1 = q - p, d2 = b - a, r = p - a;
  const btScalar l1 = d1.length2(), l2 = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  // Segments shrunk to a point are handled first, because the formulas below divide by the squared
  // lengths.
  if (l1 <= SIMD_EPSILON && l2 <= SIMD_EPSILON) return r.length2();
  if (l1 <= SIMD_EPSILON) {
    t = btClamped(f / l2, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (l2 <= SIMD_EPSILON) {
      s = btClamped(-c / l1, btScalar(0), btScalar(1));
    } else {
      const btScalar e = d1.dot(d2), denom = l1 * l2 - e * e;
      // Parallel segments make denom zero. Any s along the shared stretch is then as good as
      // another, so 0 is taken and t is fitted to it.
      s = denom > 0 ? btClamped((e * f - c * l2) / denom, btScalar(0), btScalar(1)) : 0;
      t = (e * s + f) / l2;
      // Once t is held at an end of ab, the s found for the unbounded line no longer fits, so it
      // is solved again as the nearest point of pq to that end.
      if (t < 0) {
        t = 0;
        s = btClamped(-c / l1, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((e - c) / l1, btScalar(0), btScalar(1));
      }
    }
  }
  return (p + d1 * s - (a + d2 * t)).length2();
}

// Squared distance between segment pq and triangle abc: zero where the segment pierces it,
// else the nearest of its ends to the face and of its nearest approach to an edge.
btScalar SegmentTriangleDistance2(const btVector3& p, const btVector3& q, const btVector3& a, const btVector3& b,
                                  const btVector3& c) {
  const btVector3 n = (b - a).cross(c - a);
  const btScalar dp = n.dot(p - a), dq = n.dot(q - a);
  // dp and dq are the heights of the ends over the plane, scaled by the length of n. Opposite
  // signs mean the segment crosses it; heights of 3 and -1 put the crossing at 3/4 of the way.
  // Requiring dp != dq leaves out parallel segments and keeps the division sound.
  if (dp != dq && ((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0))) {
    const btVector3 x = p + (q - p) * (dp / (dp - dq));
    // The crossing lies inside the triangle when the nearest point of the triangle is the crossing
    // itself, within rounding.
    if ((ClosestOnTriangle(x, a, b, c) - x).length2() <= SIMD_EPSILON) return 0;
  }
  btScalar best = (ClosestOnTriangle(p, a, b, c) - p).length2();
  best = std::min(best, (ClosestOnTriangle(q, a, b, c) - q).length2());
  best = std::min(best, SegmentSegmentDistance2(p, q, a, b));
  best = std::min(best, SegmentSegmentDistance2(p, q, b, c));
  return std::min(best, SegmentSegmentDistance2(p, q, c, a));
}

// The least fraction of the path from p to q at which a point comes within `reach` of the ball
// of centre c and radius r; above 1 when it never does.
double FirstApproach(const btVector3& p, const btVector3& q, const btVector3& c, double r, double reach) {
  const double dx = q.x() - p.x(), dy = q.y() - p.y(), dz = q.z() - p.z();
  const double ox = p.x() - c.x(), oy = p.y() - c.y(), oz = p.z() - c.z();
  const double a = dx * dx + dy * dy + dz * dz, b = 2 * (dx * ox + dy * oy + dz * oz);
  const double k = ox * ox + oy * oy + oz * oz - (r + reach) * (r + reach);
  // The start is already close enough, so the earliest fraction is 0. This also answers a cast
  // that does not move but begins in reach.
  if (k <= 0) return 0;
  const double disc = b * b - 4 * a * k;
  if (a <= 0 || disc < 0) return 2;
  return (-b - std::sqrt(disc)) / (2 * a);
}

// Bullet's cast of a convex shape against a mesh hands it every triangle whose box the cast's
// box meets, and measures each by an iterated convex cast: a ball rolling along the ground
// meets many that it never reaches, or reaches only past a nearer hit. The triangles are taken
// first; those the shape cannot come near (with room to spare over Bullet's tolerances) are
// dropped, the rest measured by Bullet nearest first, and measuring ends once no triangle left
// can come as near as the nearest hit. Every triangle that could give the kept hit is still
// measured, and of equal hits the one Bullet's order meets first is kept: the hit is Bullet's.
struct Candidate {
  // The corners are in the mesh's own space and are copied, since the array given to the callback
  // is only good during the call.
  btVector3 corners[3];
  int part, index, order;
  double first;  // the least fraction of the cast at which the shape can touch it
};

std::vector<Candidate>& ScratchCandidates() {
  static std::vector<Candidate> candidates;
  return candidates;
}

// Collects the triangles of one mesh that the cast could touch. The path and the reach are given
// in mesh space, the same space in which Bullet hands over the triangles.
class ReachFilter final : public btTriangleCallback {
 public:
  ReachFilter(std::vector<Candidate>& out, const btVector3& from, const btVector3& to, btScalar reach)
      : _out(out), _from(from), _to(to), _reach(reach) {}
  void processTriangle(btVector3* t, int part, int index) override {
    // Dropped triangles are counted too, so the numbers keep the order in which Bullet visited the
    // triangles.
    const int order = _order++;
    // No point of the shape is farther than the reach from its origin, and the origin moves along
    // this segment. A triangle farther away than that cannot be touched at any moment of the cast.
    if (SegmentTriangleDistance2(_from, _to, t[0], t[1], t[2]) > _reach * _reach) return;
    // A ball about the centroid that holds all three corners stands in for the triangle. It is at
    // least as large, so the fraction found is never later than the true first touch, and sorting
    // and stopping by it cannot lose a nearer hit.
    const btVector3 centre = (t[0] + t[1] + t[2]) / 3;
    const double r =
        std::sqrt(std::max({(t[0] - centre).length2(), (t[1] - centre).length2(), (t[2] - centre).length2()}));
    _out.push_back({{t[0], t[1], t[2]}, part, index, order, FirstApproach(_from, _to, centre, r, _reach)});
  }

 private:
  std::vector<Candidate>& _out;
  btVector3 _from, _to;
  btScalar _reach;
  int _order = 0;
};

// One mesh's hits, handed to the world cast's callback as Bullet's own mesh cast hands them.
struct MeshCastHits final : btTriangleConvexcastCallback {
  SweepCollector& result;
  const btCollisionObject* object;
  int order = 0;      // Bullet's order of the triangle being measured
  int keptOrder = -1; // of the hit of this mesh now kept
  MeshCastHits(const btConvexShape* shape, const btTransform& from, const btTransform& to, const btTransform& meshPose,
               btScalar margin, SweepCollector& result_, const btCollisionObject* object_)
      : btTriangleConvexcastCallback(shape, from, to, meshPose, margin), result(result_), object(object_) {}
  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int part,
                     int triangle) override {
    // A farther hit leaves the callback untouched. SweepCollector stores the fraction it is given
    // as the new limit, so letting this through would lengthen the cast again.
    if (fraction > result.m_closestHitFraction) return fraction;
    // Of equal hits the first in Bullet's order stays; one of an earlier mesh stays as well.
    const bool tie = !result.hits.empty() && fraction == result.hits[0].fraction;
    // Candidates are measured nearest first, not in Bullet's order, so ties are settled by number.
    // If triangle 7 and then triangle 3 both hit at 0.25, triangle 3 replaces 7. A keptOrder below
    // 0 means the equal hit came from another collider, and that one stays.
    if (tie && !result.all && (keptOrder < 0 || order > keptOrder)) return fraction;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = part;
    info.m_triangleIndex = triangle;
    btCollisionWorld::LocalConvexResult hit(const_cast<btCollisionObject*>(object), &info, normal, point, fraction);
    result.takeTie = tie && !result.all;
    // The normal is passed as already in world space, so the collector does not turn it a second
    // time.
    const btScalar kept = result.addSingleResult(hit, true);
    result.takeTie = false;
    if (!result.all) keptOrder = order;
    return kept;
  }
};

// The world's convex cast, walking the broadphase as Bullet's does, with mesh colliders cast
// through the reach filter. `reach`: the farthest point of the shape from its origin.
struct WorldCast final : btBroadphaseRayCallback {
  // Visits the objects the broadphase finds along the path. Each hit narrows
  // result.m_closestHitFraction, and that limit carries over to the objects visited later.
  const btConvexShape* shape;
  btTransform from, to;
  btScalar reach;
  SweepCollector& result;
  WorldCast(const btConvexShape* shape_, const btTransform& from_, const btTransform& to_, btScalar reach_,
            SweepCollector& result_)
      : shape(shape_), from(from_), to(to_), reach(reach_), result(result_) {
    const btVector3 path = to.getOrigin() - from.getOrigin();
    // A path of no length cannot be normalized, so its direction is left at zero.
    const btVector3 dir = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    for (int i = 0; i < 3; ++i) {
      // These fields drive the broadphase's box test. A zero component gets a huge inverse instead
      // of a division by zero. For a path of (0, 0, -5) the z inverse is -1 with its sign flag
      // set, and m_lambda_max becomes 5, the length of the path.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(path);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start. In the list form the fraction is never
    // lowered, so this does not cut the list short.
    if (result.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* target = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (target->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
      btCollisionWorld::objectQuerySingle(shape, from, to, object, target, pose, result, 0);
      return true;
    }
    auto* mesh = const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(target));
    const btTransform toMesh = pose.inverse();
    const btVector3 fromLocal = toMesh * from.getOrigin(), toLocal = toMesh * to.getOrigin();
    // The box is taken from the turned shape alone, without its position, because
    // performConvexcast moves it along the path itself.
    const btTransform turn(toMesh.getBasis() * to.getBasis());
    btVector3 lo, hi;
    shape->getAabb(turn, lo, hi);
    std::vector<Candidate>& candidates = ScratchCandidates();
    candidates.clear();
    ReachFilter filter(candidates, fromLocal, toLocal, reach + mesh->getMargin() + 0.01f);
    mesh->performConvexcast(&filter, fromLocal, toLocal, lo, hi);
    if (candidates.empty()) return true;
    // Every hit of the list form is kept: there the order stays Bullet's.
    if (!result.all)
      std::sort(candidates.begin(), candidates.end(),
                [](const Candidate& x, const Candidate& y) { return x.first < y.first || (x.first == y.first && x.order < y.order); });
    MeshCastHits hits(shape, from, to, pose, mesh->getMargin(), result, object);
    // Starts from the nearest hit found on earlier colliders, so this mesh has to do better than
    // that.
    hits.m_hitFraction = result.m_closestHitFraction;
    hits.m_allowedPenetration = 0;
    for (Candidate& c : candidates) {
      // The candidates are in rising order, so once one cannot beat the nearest hit the rest
      // cannot either. With a hit at 0.30, a candidate whose first is 0.35 ends the loop. The
      // small allowance keeps rounding from dropping a triangle that would tie.
      if (!result.all && c.first > double(result.m_closestHitFraction) + 1e-6) break;
      hits.order = c.order;
      hits.processTriangle(c.corners, c.part, c.index);
    }
    return true;
  }
};

// The world's convex cast, as Bullet's own but for the mesh filter.
void CastThroughWorld(btBroadphaseInterface& broadphase, const btConvexShape* shape, btScalar reach,
                      const btTransform& from, const btTransform& to, SweepCollector& result) {
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
  btTransform turn;
  turn.setIdentity();
  // Only the rotation is used, since the box has to be relative to the shape's origin. The
  // broadphase adds lo and hi to its own boxes and casts the bare path against them; a position in
  // here would be counted twice.
  turn.setRotation(from.getRotation());
  btVector3 lo, hi;
  shape->calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, lo, hi);
  WorldCast cast(shape, from, to, reach, result);
  broadphase.rayTest(from.getOrigin(), to.getOrigin(), cast, lo, hi);
}

// Barycentric weights of p (in the triangle's plane) on abc.
btVector3 Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
  const btScalar d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
  const btScalar denom = d00 * d11 - d01 * d01;
  // A triangle without area has no unique weights, so all of it goes to a.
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
    // The distance to the face the cast is heading for on this axis; the smallest over the axes is
    // where it leaves the box. From the centre of a box reaching from -10 to 10, direction (0.6,
    // 0.8, 0) gives about 16.7 and 12.5, so the result is 12.5 + 1 = 13.5. Axes with almost no
    // movement are passed over because they never reach a face.
    const btScalar t = ((d > 0 ? hi[i] : lo[i]) - origin[i]) / d;
    exit = first ? t : std::min(exit, t);
    first = false;
  }
  // An origin already past the box gives a negative exit, which is raised to 0. The added 1
  // carries the cast beyond the last face and keeps its length positive.
  return std::max(exit, btScalar(0)) + 1.0f;
}

void PhysicsWorld::FillHit(const ColliderState& s, const btVector3& point, const btVector3& normal, float distance,
                           int triangle, RaycastHit& hit) const {
  // Clearing the hit first means a reused entry carries nothing over, and a hit without a mesh
  // triangle keeps the default values for the mesh fields.
  hit = RaycastHit{};
  hit.collider = s.owner;
  hit.point = En(point);
  hit.normal = En(normal.fuzzyZero() ? normal : normal.normalized());
  hit.distance = distance;
  if (!s.mesh || triangle < 0 || static_cast<std::size_t>(triangle) >= s.mesh->sourceTriangle.size()) return;
  const MeshShapeData& m = *s.mesh;
  // Bullet numbers the triangles kept in the collision mesh; sourceTriangle turns that into the
  // index in the source mesh. Corners and texture coordinates below still use the kept number.
  hit.triangleIndex = m.sourceTriangle[static_cast<std::size_t>(triangle)];
  btVector3 v[3];
  TriangleCorners(m, triangle, v);
  // The corners are stored in the collider's own space, so the point is brought there before it is
  // weighed against them.
  const btVector3 local = s.object->getWorldTransform().invXform(point);
  const btVector3 bary = Barycentric(local, v[0], v[1], v[2]);
  hit.barycentricCoordinate = En(bary);
  if (!m.uv.empty()) {
    Vector2 uv;
    for (int k = 0; k < 3; ++k) {
      // Each triangle owns three successive indices, so triangle 4 reads entries 12, 13 and 14.
      // The corner values are blended with the same weights as the point.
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
  // The normal is not unit length, but its length cancels out here. For a plane at height 0, a
  // start at height 2 and a direction straight down, this gives 2. When the method returns false
  // the distance is left as it was, so callers can ignore the result and keep Bullet's value.
  const btScalar t = n.dot(a - from) / denom;
  if (!std::isfinite(t) || t < 0) return false;
  distance = t;
  return true;
}

bool PhysicsWorld::RayClosest(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
                              RaycastHit& hit) {
  // Sync has to come before UnboundedLength and the cast, as both read the Bullet world.
  Sync();
  const float length = std::isinf(maxDistance) ? UnboundedLength(origin, dir, 0.0f) : maxDistance;
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(length > 0)) return false;
  const btVector3 from = Bt(origin), d = Bt(dir), to = from + d * length;
  ClosestRay cb(mask, triggers);
  // Back faces of triangles are filtered out unless queriesHitBackfaces asks for them. The second
  // flag selects Bullet's GJK cast for rays against convex shapes.
  cb.m_flags = (queriesHitBackfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces)) |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  _world->rayTest(from, to, cb);
  if (!cb.m_collisionObject) return false;
  const ColliderState& s = *StateOf(cb.m_collisionObject);
  float distance = cb.m_closestHitFraction * length;
  if (s.mesh) RefineMeshRayHit(s, cb.triangle, from, d, distance);
  // The point is rebuilt from the refined distance, so the point and distance in the hit agree
  // with each other.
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
  // Bullet reports in the order of its tree, so the list is sorted here. Equal distances fall back
  // on the instance ID, which keeps the order repeatable.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.get()->GetInstanceID() < b.collider.get()->GetInstanceID();
  });
}

// Runs in two stages: a contact test at the start, then a cast that leaves out whatever that test
// touched. Returns how many entries of `out` were filled, never more than it holds. Equal p0 and
// p1 mean a sphere, otherwise they are the centres of a capsule's two end balls.
int PhysicsWorld::Sweep(const Vector3& p0, const Vector3& p1, float radius, const Vector3& dir, float maxDistance,
                        int mask, bool triggers, bool all, std::span<RaycastHit> out, const ColliderState* ignore,
                        int* nearestTriangle) {
  Sync();
  const bool capsule = !Same(p0, p1);
  btSphereShape sphere(radius);
  const btVector3 a = Bt(p0), b = Bt(p1);
  const btVector3 axis = b - a;
  // The height Bullet wants is the distance between the two cap centres, without the radius, which
  // is just the length of the axis.
  btCapsuleShape capsuleShape(radius, capsule ? axis.length() : 0.0f);
  btConvexShape* shape = capsule ? static_cast<btConvexShape*>(&capsuleShape) : &sphere;
  // Bullet's capsule stands along Y, so it is turned onto the axis from p0 to p1. A sphere has a
  // zero axis that cannot be normalized, and needs no turn.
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
    // The probe is never added to the world; it only lends the shape a pose for the contact test
    // and is gone before the cast.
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
  // Sorting by id makes the reported order independent of the order in which Bullet found the
  // contacts.
  std::sort(overlaps.begin(), overlaps.end(), byId);
  std::sort(entered.begin(), entered.end(), byId);
  if (ignore) {
    // This list also serves as the skip list of the cast, so adding the ignored collider keeps the
    // cast off it even if it was not touched. Removing it first avoids a double entry.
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
      // There is no surface normal for something already entered, so the one reported faces
      // straight back along the cast.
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
  // The capsule's origin is its middle, so its farthest point is half the axis plus the radius
  // away: an axis of 1 and a radius of 0.5 give a reach of 1.
  CastThroughWorld(*_broadphase, shape, radius + (capsule ? axis.length() * 0.5f : 0.0f), start, end, cb);


  // Marks where the swept hits begin. Only those are sorted at the end, so the start overlaps stay
  // in front in their id order.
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
        // The normal is turned towards the starting centre, so the height above the plane is
        // positive whichever way the triangle is wound.
        if (n.dot(a - t0) < 0) n = -n;
        const btScalar rate = -n.dot(d);
        // The sphere touches when its centre is one radius above the plane. Starting 3 above with
        // a radius of 0.5 and moving straight down at rate 1 gives t = 2.5. Moving along or away
        // from the plane gives a rate that the next test refuses, and so the division's result is
        // not used.
        const btScalar t = (n.dot(a - t0) - radius) / rate;
        if (rate > 1e-6f && t >= 0 && std::isfinite(t)) {
          const btVector3 touch = a + d * t - n * radius;
          const btVector3 w = Barycentric(touch, t0, t1, t2);
          // The exact value is taken only when the touching point lies on the triangle. A sphere
          // that meets an edge or a corner first keeps Bullet's distance and point.
          if (w.x() >= 0 && w.y() >= 0 && w.z() >= 0 && t <= length) {
            distance = t;
            point = touch;
          }
        }
      }
    }
    // Written only when the cast hits something, so a caller must set its own value for the case
    // of no hit. The number is that of the kept triangle, as ColliderTriangle's result is not:
    // that method takes source mesh indices.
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

// Uses the same sphere or capsule set-up as Sweep but stops at the contact test. Earlier contents
// of `out` are dropped, each collider appears once, and the order follows the ids.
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
  // One collider is asked directly and no broadphase is walked, so the widest filter is given.
  ClosestRay cb(-1, true);
  cb.m_flags = (queriesHitBackfaces ? 0u : unsigned(btTriangleRaycastCallback::kF_FilterBackfaces)) |
               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  // A ray has no orientation, so only the origins of the two transforms matter and their rotations
  // are identity.
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), s.object.get(), s.shape.get(),
                                  s.object->getWorldTransform(), cb);
  if (!cb.m_collisionObject) return false;
  float distance = cb.m_closestHitFraction * length;
  if (s.mesh) RefineMeshRayHit(s, cb.triangle, from, d, distance);
  FillHit(s, from + d * distance, cb.normal, distance, cb.triangle, hit);
  return true;
}

// Answers from the pose the Bullet object holds now, without calling Sync. A collider with no
// object gives default bounds.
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
  // The rising order allows a binary search, and the position found is the kept triangle's number.
  // With source indices 0, 2 and 5, asking for 2 gives position 1, while asking for 3 lands on 5
  // and fails. The corners are not touched on failure.
  const auto it = std::lower_bound(source.begin(), source.end(), sourceTriangle);
  if (it == source.end() || *it != sourceTriangle) return false;
  btVector3 v[3];
  TriangleCorners(*s.mesh, static_cast<int>(it - source.begin()), v);
  const btTransform& tr = s.object->getWorldTransform();
  for (int k = 0; k < 3; ++k) corners[k] = En(tr(v[k]));
  return true;
}

// Works in the collider's own space and turns the result back at the end. A point inside a sphere,
// box or capsule comes back as itself, as does one asked of a shape with no case here.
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
      // The margin is included because Bullet keeps a box's half extents without it, and the clamp
      // needs the full size. Half extents of (1, 1, 1) take a local point (3, 0.5, -2) to (1, 0.5,
      // -1).
      const btVector3 half = static_cast<const btBoxShape*>(s.shape.get())->getHalfExtentsWithMargin();
      for (int i = 0; i < 3; ++i) nearest[i] = btClamped(local[i], -half[i], half[i]);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* c = static_cast<const btCapsuleShape*>(s.shape.get());
      btVector3 tip(0, 0, 0);
      // The half height runs from the middle to a cap's centre, so the caps are left to the radius
      // test below: the nearest point on the axis, then at most one radius outwards.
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
      // Every triangle is tried without a tree, so the cost grows with the size of the mesh. Of
      // equally near triangles the first one is kept.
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
