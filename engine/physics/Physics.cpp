/*
 * Checks the numbers callers pass in and forwards the work to the object PhysicsWorld::Get
 * returns, which also holds the settings. A cast runs CheckQuery, normalizes its direction with
 * Unit, refuses lengths it cannot use, resolves the trigger option with Triggers, and only then
 * asks the world to search. Overlap queries take the same path without a direction. A refused
 * query gives false, zero or an empty list.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using detail::PhysicsWorld;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Outside numbers are checked here so that nothing unusable reaches Bullet.
bool CheckQuery(const char* query, std::initializer_list<Vector3> points, float radius, float maxDistance) {
  // An infinite maxDistance passes, since it is the default of the casts; only NaN is refused. The
  // radius must be finite, and a negative one such as -0.5 fails too.
  bool ok = !std::isnan(maxDistance) && std::isfinite(radius) && radius >= 0.0f;
  for (const Vector3& p : points) ok = ok && Finite(p);
  if (!ok) Log::Warning(std::string("Physics.") + query + ": position, direction or size is not finite; no hit.");
  return ok;
}

// UseGlobal is resolved at each query, so a change through SetQueriesHitTriggers applies from the
// next call. An explicit option overrides the setting in both directions.
bool Triggers(QueryTriggerInteraction q) {
  if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Get().queriesHitTriggers;
  return q == QueryTriggerInteraction::Collide;
}

// Unit direction, or zero for a direction too short to have one.
Vector3 Unit(const Vector3& d) {
  // Below the threshold the division is skipped and an exact zero comes back, which callers test
  // for. (0, 0, 2) gives (0, 0, 1).
  const float m = d.magnitude();
  return m > 1e-12f ? d / m : Vector3{};
}

}  // namespace

SimulationMode Physics::simulationMode() { return PhysicsWorld::Get().mode; }
void Physics::SetSimulationMode(SimulationMode mode) { PhysicsWorld::Get().mode = mode; }

void Physics::Simulate(float step) {
  // isfinite comes first because NaN would pass the comparison with zero. The simulation mode is
  // not consulted here.
  if (!std::isfinite(step) || step <= 0.0f) {
    Log::Warning("Physics.Simulate: the step must be positive and finite; nothing simulated.");
    return;
  }
  PhysicsWorld::Get().Step(step);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(const Vector3& gravity) {
  // A refused value leaves the previous gravity in force.
  if (!Finite(gravity)) {
    Log::Warning("Physics.gravity must be finite; ignored.");
    return;
  }
  PhysicsWorld::Get().gravity = gravity;
}
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
bool Physics::queriesHitBackfaces() { return PhysicsWorld::Get().queriesHitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool hit) { PhysicsWorld::Get().queriesHitBackfaces = hit; }
float Physics::bounceThreshold() { return PhysicsWorld::Get().bounceThreshold; }
void Physics::SetBounceThreshold(float speed) {
  // A negative, NaN or infinite speed keeps the old threshold, without the warning SetGravity
  // gives.
  if (std::isfinite(speed) && speed >= 0.0f) PhysicsWorld::Get().bounceThreshold = speed;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

std::vector<Rigidbody*> Physics::ActiveBodies() {
  std::vector<Rigidbody*> bodies;
  // Without a world there are no bodies to list, so Get is not called.
  if (!PhysicsWorld::Exists()) return bodies;
  for (const detail::BodyState* b : PhysicsWorld::Get().Bodies()) bodies.push_back(b->owner);
  return bodies;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // Reset before the checks, so a refused query does not leave the caller with the result of an
  // earlier one.
  hit = RaycastHit{};
  // A ray has no thickness; the zero radius just passes the size check.
  if (!CheckQuery("Raycast", {origin, direction}, 0.0f, maxDistance)) return false;
  const Vector3 dir = Unit(direction);
  // Unit returns exact zero for a direction that is too short, so comparing with 0.0f is enough. A
  // ray of length zero is refused as well.
  if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  return PhysicsWorld::Get().RayClosest(origin, dir, maxDistance, layerMask, Triggers(triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  if (!CheckQuery("Raycast", {origin, direction}, 0.0f, maxDistance)) return false;
  const Vector3 dir = Unit(direction);
  if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
  return PhysicsWorld::Get().RayAny(origin, dir, maxDistance, layerMask, Triggers(triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (!CheckQuery("RaycastAll", {origin, direction}, 0.0f, maxDistance)) return hits;
  const Vector3 dir = Unit(direction);
  if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return hits;
  PhysicsWorld::Get().RayAll(origin, dir, maxDistance, layerMask, Triggers(triggers), hits);
  return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  if (!CheckQuery("SphereCast", {origin, direction}, radius, maxDistance)) return false;
  const Vector3 dir = Unit(direction);
  // Unlike a ray, a sweep of length zero goes on to the world; only negative lengths stop here.
  if (dir.sqrMagnitude() == 0.0f || maxDistance < 0.0f) return false;
  // A sphere is swept as a capsule whose two ends coincide. The span makes hit a result list of
  // one, so a positive count means it was filled; the false leaves out colliders overlapped at the
  // start.
  return PhysicsWorld::Get().Sweep(origin, origin, radius, dir, maxDistance, layerMask, Triggers(triggers), false,
                                   std::span<RaycastHit>(&hit, 1)) > 0;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
  // An empty span returns before CheckQuery, so bad numbers log nothing in that case.
  if (results.empty() || !CheckQuery("SphereCastNonAlloc", {origin, direction}, radius, maxDistance)) return 0;
  if (maxDistance < 0.0f) return 0;
  // A zero direction is passed on rather than refused, because overlaps at the start can be
  // reported without any movement. The true asks Sweep to include them.
  return PhysicsWorld::Get().Sweep(origin, origin, radius, Unit(direction), maxDistance, layerMask,
                                   Triggers(triggers), true, results);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  hit = RaycastHit{};
  if (!CheckQuery("CapsuleCast", {point1, point2, direction}, radius, maxDistance)) return false;
  const Vector3 dir = Unit(direction);
  if (dir.sqrMagnitude() == 0.0f || maxDistance < 0.0f) return false;
  // Same sweep as SphereCast but with two distinct end centres; equal points make it a sphere.
  return PhysicsWorld::Get().Sweep(point1, point2, radius, dir, maxDistance, layerMask, Triggers(triggers), false,
                                   std::span<RaycastHit>(&hit, 1)) > 0;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  // The hit is filled and thrown away, so this overload does the same search as the one that
  // returns it.
  return CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  // An overlap has no length; 0.0f only satisfies the distance check. A radius of zero is
  // accepted.
  if (!CheckQuery("OverlapSphere", {position}, radius, 0.0f)) return found;
  PhysicsWorld::Get().Overlap(position, position, radius, layerMask, Triggers(triggers), found);
  return found;
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers) {
  if (results.empty() || !CheckQuery("OverlapCapsuleNonAlloc", {point0, point1}, radius, 0.0f)) return 0;
  // One vector serves every call, so its grown storage is reused instead of being allocated for
  // each query.
  static std::vector<Collider*> found;
  PhysicsWorld::Get().Overlap(point0, point1, radius, layerMask, Triggers(triggers), found);
  // With five colliders found and room for three, the first three are copied and 3 is returned. A
  // result equal to the span's size can therefore mean that more were found.
  const std::size_t n = std::min(found.size(), results.size());
  for (std::size_t i = 0; i < n; ++i) results[i] = found[i];
  return static_cast<int>(n);
}

void Physics::ResetSettings() { PhysicsWorld::Get().ResetSettings(); }

}  // namespace engine
