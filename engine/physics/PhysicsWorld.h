#pragma once

// Internal to engine/physics: the Bullet world behind Physics, Collider and
// Rigidbody. Nothing outside engine/physics includes this header.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
class MeshCollider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

// Bullet's copy of a mesh collider's triangles, with the scale baked in.
struct MeshShapeData {
  std::vector<float> vertices;        // x, y, z per vertex
  std::vector<int> indices;           // three per kept triangle
  std::vector<int> sourceTriangle;    // mesh triangle index of each kept triangle
  std::vector<Vector2> uv;            // uv0 per vertex, empty when the mesh has none
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;
};

// Fills `data` from a mesh's positions and triangles at `scale`; on refusal returns why (the
// end of the error line) and leaves `data` unusable. Holds no engine object: any thread.
const char* FillMeshShapeData(MeshShapeData& data, const std::vector<Vector3>& vertices,
                              const std::vector<int>& triangles, const Vector3& scale);
// Bullet's shape over filled data, with its internal-edge info; any thread.
std::unique_ptr<btCollisionShape> BuildTriangleMeshShape(MeshShapeData& data);

// A shape being built on a worker over `data`.
struct PreparedMeshShape {
  std::shared_ptr<MeshShapeData> data;
  std::future<std::unique_ptr<btCollisionShape>> shape;
};
// Takes the prepared shape of this mesh at this version and scale, if there is one.
bool TakePreparedMeshShape(const Mesh& mesh, const Vector3& scale, PreparedMeshShape& out);

struct BodyState;

struct ColliderState {
  Collider* owner = nullptr;
  MeshCollider* meshOwner = nullptr;  // owner, when it is a mesh collider
  int id = 0;
  std::uint64_t order = 0;    // rises in the order colliders join the world's list
  BodyState* body = nullptr;  // the body this collider carries, if any
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<MeshShapeData> mesh;
  // A shape still being built on a worker; adopted at the world's next look.
  std::future<std::unique_ptr<btCollisionShape>> pendingShape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when it carries a body
  bool inWorld = false;
  int layer = 0;
  bool trigger = false;
  bool kinematicWhenAdded = false;
  const Mesh* meshSource = nullptr;
  std::uint64_t meshVersion = 0;
  std::uint64_t pushedVersion = ~std::uint64_t{0};  // the transform's world version last pushed; none yet
  Vector3 position;     // world pose of the transform
  Quaternion rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  Vector3 shapeScale{1.0f, 1.0f, 1.0f};  // the scale the shape was built with
  Vector3 center;       // shape centre in the transform's space, scaled
};

struct BodyState {
  Rigidbody* owner = nullptr;
  ColliderState* collider = nullptr;
  btRigidBody* rigid() const;
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  static bool Exists();

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyKinematicChanged(Rigidbody& body);
  void BodyMassChanged(Rigidbody& body);
  void BodyDetectionChanged(Rigidbody& body);
  void BodyPoseSet(Rigidbody& body);
  void BodySlept(Rigidbody& body);
  void BodyWoken(Rigidbody& body);

  void Sync();
  void Sync(bool meshes);
  // Main thread: a collider whose shape is still being built waits for it here.
  void FinishShape(ColliderState& s) {
    if (s.pendingShape.valid()) AdoptPendingShape(s);
  }
  // A collider's trigger flag changed: the next sync looks at every collider.
  void FlagsChanged() { _flagsChanged = true; }
  void Step(float dt);
  void FixedUpdate();

  const std::vector<BodyState*>& Bodies() const { return _bodies; }

  // Queries; arguments already checked finite, direction unit length.
  bool RayClosest(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
                  RaycastHit& hit);
  // Whether the ray hits anything: it stops at the first hit found, nearest or not.
  bool RayAny(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers);
  void RayAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
              std::vector<RaycastHit>& hits);
  // Sweeps a sphere (p0 == p1) or capsule; dir may be zero (overlaps only).
  // With `all`, one hit per collider into `out`, start overlaps first;
  // otherwise the nearest hit not overlapping at the start into out[0].
  // nearestTriangle, when given: the mesh shape's triangle of the nearest hit (-1 off a mesh).
  int Sweep(const Vector3& p0, const Vector3& p1, float radius, const Vector3& dir, float maxDistance, int mask,
            bool triggers, bool all, std::span<RaycastHit> out, const ColliderState* ignore = nullptr,
            int* nearestTriangle = nullptr);
  int Overlap(const Vector3& p0, const Vector3& p1, float radius, int mask, bool triggers,
              std::vector<Collider*>& out);

  bool ColliderRaycast(const ColliderState& state, const Vector3& origin, const Vector3& dir, float maxDistance,
                       RaycastHit& hit);
  Bounds ColliderBounds(const ColliderState& state) const;
  Vector3 ColliderClosestPoint(const ColliderState& state, const Vector3& p) const;
  bool ColliderTriangle(const ColliderState& state, int sourceTriangle, Vector3 (&corners)[3]) const;

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void ResetSettings();

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  SimulationMode mode = SimulationMode::FixedUpdate;
  bool queriesHitTriggers = true;
  bool queriesHitBackfaces = false;
  float bounceThreshold = 2.0f;

  PhysicsWorld();
  ~PhysicsWorld();

 private:
  struct PairKey {
    ColliderState* a;  // lower id
    ColliderState* b;
    bool trigger;
    bool quiet;        // all bodies asleep: carried over without events
    btPersistentManifold* manifold;
  };
  enum class EventKind { Exit, Enter, Stay };
  struct PendingEvent {
    EventKind kind;
    bool trigger;
    Ref<Collider> a;
    Ref<Collider> b;
    Vector3 relativeVelocity;  // b's minus a's
    Vector3 impulse;           // on a
    std::vector<ContactPoint> contacts;  // seen from a
  };

  void BuildShape(ColliderState& s);
  void AdoptPendingShapes();
  bool AdoptPendingShape(ColliderState& s);
  bool BuildMeshShape(ColliderState& s, const MeshCollider& collider);
  void CreateObject(ColliderState& s);
  void AddToWorld(ColliderState& s);
  void RemoveFromWorld(ColliderState& s);
  void Rebuild(ColliderState& s);
  bool RefreshPose(ColliderState& s);
  void SyncCollider(ColliderState& s, bool meshes);
  void PushPose(ColliderState& s);
  void ApplyBodyProperties(BodyState& b);
  void BindBody(BodyState& b, ColliderState& s);
  void UnbindBody(BodyState& b);
  void DropPairsOf(const ColliderState* s);
  void SweepContinuousBodies();
  float EndSink(const RaycastHit& hit, int triangle, const Vector3& from, const Vector3& to, float radius) const;
  void CollectPairs();
  void BuildEvents();
  void FillCollision(PendingEvent& e, const PairKey& pair);
  void Deliver();
  PendingEvent& NextEvent();
  btTransform ObjectTransform(const ColliderState& s) const;
  void FillHit(const ColliderState& s, const btVector3& point, const btVector3& normal, float distance,
               int triangle, RaycastHit& hit) const;
  bool RefineMeshRayHit(const ColliderState& s, int triangle, const btVector3& from, const btVector3& dir,
                        float& distance) const;
  float UnboundedLength(const Vector3& origin, const Vector3& dir, float reach) const;

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;

  std::vector<ColliderState*> _colliders;  // owned
  std::vector<BodyState*> _bodies;         // owned, enable order
  std::array<std::uint32_t, 32> _layerMasks;
  std::vector<PairKey> _pairs, _previousPairs;
  std::vector<PendingEvent> _events;
  std::size_t _eventCount = 0;
  bool _delivering = false;
  bool _flagsChanged = false;
  bool _shapesPending = false;
  std::uint64_t _syncedCounter = 0;
  // The colliders of each game object, and scratch lists for a sync of the changed ones.
  std::unordered_map<const GameObject*, std::vector<ColliderState*>> _collidersOf;
  std::vector<const GameObject*> _changedObjects;
  std::vector<ColliderState*> _changedColliders;
  bool _journalFollowed = false;  // the change journal has been taken since this world began
  std::uint64_t _nextOrder = 0;
  int _hook = 0;
};

}  // namespace engine::detail
