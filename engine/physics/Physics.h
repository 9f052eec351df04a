#pragma once

#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The physics world (Bullet inside) and its queries.
//
// Simulate(dt) is exactly one step: changed transforms, layers and shapes are
// pushed into the world, the step runs, dynamic poses are written back to
// their transforms, then every callback of the step is delivered before
// Simulate returns, in this order:
//   1. trigger events, then collision events;
//   2. within each, exits, then enters, then stays;
//   3. within one kind, pairs in ascending order of the lower collider
//      instance id, then of the higher one;
//   4. per pair, the object of the lower-id collider first, then the other;
//      on one object, components in component order.
// Triggers report when at least one side has a Rigidbody; collisions when
// neither side is a trigger and at least one is a dynamic body. Stay is sent
// from the step after the enter while the pair still touches; a pair whose
// bodies all sleep sends nothing. A collider disabled or destroyed is dropped
// from its pairs without an exit; a pair parted by a layer, trigger or shape
// change gets its exit at the next step. Callbacks may destroy objects, change
// layers and move things; what they remove is skipped, what they change is
// seen by the next step or query.
//
// Queries see the current transforms without a step. A NaN or infinite
// position, direction or radius gives no hit and a warning; a zero direction
// gives no hit (the sphere cast lists still report start overlaps).
class Physics {
 public:
  static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr int AllLayers = -1;

  static SimulationMode simulationMode();
  static void SetSimulationMode(SimulationMode mode);
  static void Simulate(float step);
  // Pushes changed transforms now (queries and Simulate do this themselves).
  static void SyncTransforms();

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool queriesHitBackfaces();
  static void SetQueriesHitBackfaces(bool hit);
  // Contacts approaching slower than this do not bounce (m/s).
  static float bounceThreshold();
  static void SetBounceThreshold(float speed);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Every enabled Rigidbody on an active object, in enable order.
  static std::vector<Rigidbody*> ActiveBodies();

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether anything is hit; cheaper than finding the nearest hit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Nearest hit of a swept sphere; colliders it overlaps at the start are not reported.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider into `results` (truncated to its size), nearest first.
  // Colliders overlapping the sphere at the start come first, with distance 0,
  // point zero and normal -direction: every trigger it is inside, and each solid
  // collider it touches (within 1e-4 m) that the direction moves into. A sphere
  // resting on a surface and cast away from it is not reported as overlapping
  // it, nor is that surface swept. Returns the number written.
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A capsule between the centres of its end spheres, swept like SphereCast.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = Mathf::Infinity,
                          int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the shape, in ascending instance id order.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask = AllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Forgets settings and accumulated time (tests; the world itself empties as objects go).
  static void ResetSettings();
};

}  // namespace engine
