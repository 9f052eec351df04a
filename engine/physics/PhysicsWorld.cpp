/*
 * Keeps a Bullet collision world in line with the engine's colliders and rigidbodies. Each
 * registered collider owns a ColliderState holding its cached pose, its shape and its Bullet
 * object; a BodyState binds a Rigidbody to one such collider and turns that object into a
 * btRigidBody. Changes follow one path: take the object out of the world, refresh the pose, build
 * the shape, create the object, add it again. Sync drives this from transform, layer, trigger and
 * mesh changes, so it has to run before a step reads the world. Velocities survive a rebuild
 * because they are copied to the Rigidbody first.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldShared.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ChangeJournal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {

// Never freed: colliders destroyed during static destruction still find it.
PhysicsWorld*& Instance() {
  static PhysicsWorld* world = nullptr;
  return world;
}

// Which pairs the world computes at all: static and kinematic colliders
// never touch each other, except a trigger with a body.
bool PairWanted(const ColliderState& a, const ColliderState& b) {
  // The early return keeps a body from meeting itself. Past the dynamic test, a static trigger and
  // a kinematic body still pair, since one side is a trigger and one has a body, while two static
  // triggers do not.
  if (a.body && b.body && a.body == b.body) return false;
  if (IsDynamic(a) || IsDynamic(b)) return true;
  return (a.trigger || b.trigger) && (a.body || b.body);
}

// An installed filter callback replaces Bullet's own group and mask test, so the layer check has
// to be done here as well. Both directions must agree: a pair is refused as soon as either side's
// mask lacks the other's group bit.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ColliderState* a = StateOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ColliderState* b = StateOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Without a ColliderState on both sides there is nothing to judge the pair by, so the layer
    // test above decides alone.
    if (!a || !b) return true;
    return PairWanted(*a, *b);
  }
};

// Speculative contacts carry no restitution and would stop a bouncing ball in
// mid-air; continuous bodies use the swept clamp of the integration instead.
class World final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

  // The solver meets the contacts in the order of the colliders' ids, not in the order the
  // broadphase found them, which hangs on what came and went before: a shot then gives the
  // same result whatever was simulated or played before it.
  void solveConstraints(btContactSolverInfo& info) override {
    btDispatcher* dispatcher = getDispatcher();
    btPersistentManifold** manifolds = dispatcher->getInternalManifoldPointer();
    const int n = dispatcher->getNumManifolds();
    // The smaller id goes first, so the key does not depend on which collider Bullet made body 0:
    // a manifold between ids 7 and 3 gives (3, 7) and sorts before (3, 9). An object without a
    // state counts as id 0.
    auto key = [](const btPersistentManifold* m) {
      const ColliderState* a = StateOf(m->getBody0());
      const ColliderState* b = StateOf(m->getBody1());
      const int ia = a ? a->id : 0, ib = b ? b->id : 0;
      return std::pair(std::min(ia, ib), std::max(ia, ib));
    };
    // This sorts the dispatcher's own array in place, and it has to happen before the base class
    // reads the manifolds. Being stable, it leaves manifolds with equal keys in the order they
    // had.
    std::stable_sort(manifolds, manifolds + n,
                     [&](const btPersistentManifold* x, const btPersistentManifold* y) { return key(x) < key(y); });
    for (int i = 0; i < n; ++i) manifolds[i]->m_index1a = i;  // where the dispatcher releases it from
    btDiscreteDynamicsWorld::solveConstraints(info);
  }
};

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Capsule radius and full height along `axis` under a scale.
void ScaledCapsule(const CapsuleCollider& c, const Vector3& scale, float& radius, float& height) {
  // With direction 1, radius 0.5, height 2 and scale (2, 3, 1), along is 3 and across is max(1, 2)
  // = 2, giving radius 1 and height 6. The height never falls below twice the radius, so the
  // cylinder part BuildShape derives cannot be negative; at the limit the capsule is a sphere.
  const Vector3 s = Abs(scale);
  const int axis = std::clamp(c.direction(), 0, 2);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  radius = std::fabs(c.radius()) * across;
  height = std::max(std::fabs(c.height()) * along, 2.0f * radius);
}

}  // namespace

btRigidBody* BodyState::rigid() const {
  // Null in three cases: no collider is bound, the collider has no Bullet object because it has no
  // shape yet, or the object is not a rigid body. Callers then work with the velocities stored on
  // the Rigidbody.
  return collider && collider->object ? btRigidBody::upcast(collider->object.get()) : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  auto& world = Instance();
  if (!world) world = new PhysicsWorld();
  return *world;
}

// Lets callers test for the world without creating it, which Get would do.
bool PhysicsWorld::Exists() { return Instance() != nullptr; }

PhysicsWorld::PhysicsWorld() {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  // The default threshold scales with the shape and leaves a 2 cm ball with
  // almost none: contacts would come too late at its speeds.
  _dispatcher->setDispatcherFlags(0);
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so those
  // are built first and must outlive it.
  _world = std::make_unique<World>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  // Gravity, damping and sleep are applied by us in the original's form.
  _world->setGravity(btVector3(0, 0, 0));
  _filter = std::make_unique<PairFilter>();
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;
  _world->getDispatchInfo().m_allowedCcdPenetration = 0.0001f;
  // These three callbacks are globals of Bullet, shared by every Bullet world in the process, not
  // settings of this one.
  gContactAddedCallback = OnContactAdded;
  gCalculateCombinedFrictionCallback = CombinedFriction;
  gCalculateCombinedRestitutionCallback = CombinedRestitution;
  _layerMasks.fill(0xffffffffu);
  _hook = Runtime::AddPhaseHook(Runtime::Phase::FixedUpdate, [] {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().FixedUpdate();
  });
  _pairs.reserve(64);
  _previousPairs.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  Runtime::RemovePhaseHook(_hook);
  // Each object leaves the Bullet world before its state is deleted, because Bullet holds only raw
  // pointers to it. Clearing the owner's _state makes a later RemoveCollider or RemoveBody return
  // at once instead of touching freed memory.
  for (ColliderState* s : _colliders) {
    RemoveFromWorld(*s);
    if (s->owner) s->owner->_state = nullptr;
    delete s;
  }
  for (BodyState* b : _bodies) {
    if (b->owner) b->owner->_state = nullptr;
    delete b;
  }
}

void PhysicsWorld::ResetSettings() {
  gravity = {0.0f, -9.81f, 0.0f};
  mode = SimulationMode::FixedUpdate;
  queriesHitTriggers = true;
  queriesHitBackfaces = false;
  bounceThreshold = 2.0f;
  // The solver holds its own copy of the threshold, so resetting the member alone would not reach
  // it before the next step.
  _world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) IgnoreLayerCollision(a, b, false);
}

// ---- colliders and bodies --------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  // A collider that already has a state is registered, so a second call changes nothing.
  if (collider._state) return;
  auto* s = new ColliderState();
  s->owner = &collider;
  s->id = collider.GetInstanceID();
  s->meshOwner = dynamic_cast<MeshCollider*>(&collider);
  // Orders only grow, and erasing from _colliders keeps the sequence, so sorting by order
  // reproduces the list's order. Sync relies on this when it visits only the changed colliders.
  s->order = _nextOrder++;
  collider._state = s;
  _colliders.push_back(s);
  _collidersOf[collider.gameObject()].push_back(s);
  RefreshPose(*s);
  // A body takes one collider only. If the Rigidbody has one already, this collider stays without
  // a body and becomes a static object. The binding must precede CreateObject, which picks the
  // kind of Bullet object from s->body.
  if (Rigidbody* rb = collider.GetComponent<Rigidbody>(); rb && rb->_state && !rb->_state->collider) {
    s->body = rb->_state;
    rb->_state->collider = s;
  }
  BuildShape(*s);
  CreateObject(*s);
  AddToWorld(*s);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderState* s = collider._state;
  if (!s) return;
  RemoveFromWorld(*s);
  DropPairsOf(s);
  if (s->body) {
    // The body keeps its velocities; it re-binds to another collider if one is there.
    BodyState* b = s->body;
    Rigidbody& rb = *b->owner;
    // The velocities are read while b->collider is still set, because rigid() finds the Bullet
    // body through it, and that body goes away with the state below.
    if (btRigidBody* r = b->rigid()) {
      rb._velocity = En(r->getLinearVelocity());
      rb._angularVelocity = En(r->getAngularVelocity());
    }
    b->collider = nullptr;
    s->body = nullptr;
  }
  collider._state = nullptr;
  _colliders.erase(std::find(_colliders.begin(), _colliders.end(), s));
  // Empty entries are erased so that the map keeps no key for a game object whose colliders are
  // gone.
  if (auto of = _collidersOf.find(collider.gameObject()); of != _collidersOf.end()) {
    std::erase(of->second, s);
    if (of->second.empty()) _collidersOf.erase(of);
  }
  delete s;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  if (collider._state) Rebuild(*collider._state);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body._state) return;
  auto* b = new BodyState();
  b->owner = &body;
  body._state = b;
  _bodies.push_back(b);
  // Takes the first registered collider on the object that has no body yet. If there is none, the
  // body waits, and AddCollider binds it when a collider arrives.
  for (const auto& component : body.gameObject()->Components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (c && c->_state && !c->_state->body) {
      BindBody(*b, *c->_state);
      break;
    }
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  BodyState* b = body._state;
  if (!b) return;
  if (b->collider) UnbindBody(*b);
  body._state = nullptr;
  _bodies.erase(std::find(_bodies.begin(), _bodies.end(), b));
  delete b;
}

void PhysicsWorld::BindBody(BodyState& b, ColliderState& s) {
  // CreateObject destroys the old Bullet object, so it has to be out of the world first. Both
  // links are set before that call because ApplyBodyProperties, which it runs, reaches the new
  // rigid body through b.collider.
  RemoveFromWorld(s);
  s.body = &b;
  b.collider = &s;
  CreateObject(s);
  AddToWorld(s);
}

void PhysicsWorld::UnbindBody(BodyState& b) {
  ColliderState& s = *b.collider;
  // The velocities must be saved before CreateObject replaces the rigid body with a plain static
  // object, which has none to read.
  if (btRigidBody* r = b.rigid()) {
    b.owner->_velocity = En(r->getLinearVelocity());
    b.owner->_angularVelocity = En(r->getAngularVelocity());
  }
  RemoveFromWorld(s);
  s.body = nullptr;
  b.collider = nullptr;
  CreateObject(s);
  AddToWorld(s);
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody& body) {
  BodyState* b = body._state;
  if (!b || !b->collider) return;
  ColliderState& s = *b->collider;
  // Re-adding refilters the pairs: kinematic bodies skip static colliders.
  RemoveFromWorld(s);
  // Runs while the object is out of the world, so that AddToWorld sees the new flags and Bullet
  // files the body accordingly.
  ApplyBodyProperties(*b);
  AddToWorld(s);
}

void PhysicsWorld::BodyMassChanged(Rigidbody& body) {
  // A new mass changes the inertia too, so all properties are applied again. This also writes the
  // Rigidbody's stored velocities into Bullet.
  if (body._state && body._state->collider) ApplyBodyProperties(*body._state);
}

void PhysicsWorld::BodyDetectionChanged(Rigidbody& body) {
  if (body._state && body._state->collider) ApplyBodyProperties(*body._state);
}

void PhysicsWorld::BodyPoseSet(Rigidbody& body) {
  if (body._state && body._state->collider) {
    ColliderState& s = *body._state->collider;
    // RefreshPose records the transform's version, after which Sync no longer sees this move. The
    // push therefore has to follow here, or Bullet would keep the old pose.
    RefreshPose(s);
    PushPose(s);
  }
}

void PhysicsWorld::BodySlept(Rigidbody& body) {
  if (btRigidBody* r = body._state ? body._state->rigid() : nullptr) {
    // Both velocities are cleared so that a body does not resume its old motion when woken. The
    // state is forced because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, which
    // ApplyBodyProperties sets on kinematic bodies.
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->forceActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsWorld::BodyWoken(Rigidbody& body) {
  if (btRigidBody* r = body._state ? body._state->rigid() : nullptr) {
    r->forceActivationState(ACTIVE_TAG);
    r->setDeactivationTime(0);
  }
}

void PhysicsWorld::ApplyBodyProperties(BodyState& b) {
  btRigidBody* r = b.rigid();
  if (!r) return;
  Rigidbody& rb = *b.owner;
  const bool kinematic = rb.isKinematic();
  int flags = r->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  r->setCollisionFlags(flags);
  btVector3 inertia(0, 0, 0);
  // Bullet reads a mass of zero as immovable, which is wanted for kinematic bodies only. A dynamic
  // body with mass 0 is therefore given 1e-7 and still moves.
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-7f);
  if (mass > 0 && b.collider->shape) b.collider->shape->calculateLocalInertia(mass, inertia);
  r->setMassProps(mass, inertia);
  // A zero mass marks the body static; a kinematic one is not.
  if (kinematic) r->setCollisionFlags(r->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  // Recomputes the world inertia from the new local one; Step multiplies torques by it.
  r->updateInertiaTensor();
  r->setDamping(0, 0);
  // Bullet counts a body as resting only while its speeds are below these thresholds. No speed is
  // below zero, so its own sleep timer does not run and Step alone decides when a body sleeps.
  r->setSleepingThresholds(0, 0);
  r->setGravity(btVector3(0, 0, 0));
  if (kinematic) {
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    // Keeps Bullet from putting a kinematic body to sleep.
    r->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A freshly created body has no velocity, so this is where a rebuilt or newly bound one gets
    // back the values saved on its Rigidbody.
    r->setLinearVelocity(Bt(rb._velocity));
    r->setAngularVelocity(Bt(rb._angularVelocity));
    r->forceActivationState(rb.IsSleeping() ? ISLAND_SLEEPING : ACTIVE_TAG);
  }
  // Continuous bodies are swept by us after the step (exact, without margins).
  r->setCcdMotionThreshold(0);
  r->setCcdSweptSphereRadius(0);
}

void PhysicsWorld::BuildShape(ColliderState& s) {
  s.shape.reset();
  s.mesh.reset();
  s.pendingShape = {};
  s.center = {};
  // Remembers the scale the shape is built for. SyncCollider compares it with the current one and
  // rebuilds only when they differ, so plain moves keep the shape.
  s.shapeScale = s.scale;
  s.meshSource = nullptr;
  const Vector3 scale = s.scale;
  if (auto* sphere = dynamic_cast<SphereCollider*>(s.owner)) {
    // A sphere cannot stretch, so the largest axis counts: radius 0.5 under scale (1, -3, 2)
    // becomes 1.5. The centre is scaled axis by axis with its sign kept, so a mirrored object
    // mirrors its offset too.
    s.shape = std::make_unique<btSphereShape>(std::fabs(sphere->radius()) * MaxAbs(scale));
    s.center = Mul(sphere->center(), scale);
  } else if (auto* box = dynamic_cast<BoxCollider*>(s.owner)) {
    const Vector3 half = Mul(Abs(box->size()), Abs(scale)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(Bt(half));
    // Small boxes keep their corners: the margin would round them off.
    shape->setMargin(std::min(0.0005f, 0.1f * std::min({half.x, half.y, half.z})));
    // The margin is a tenth of the thinnest half extent up to 0.0005: a half extent of 0.002 gives
    // 0.0002, and from 0.005 upwards the cap holds.
    s.shape = std::move(shape);
    s.center = Mul(box->center(), scale);
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(s.owner)) {
    float radius = 0, height = 0;
    ScaledCapsule(*capsule, scale, radius, height);
    // Bullet's capsules take the length of the middle part without the caps, while the collider's
    // height includes them: height 6 with radius 1 leaves 4.
    const float cylinder = height - 2.0f * radius;
    switch (std::clamp(capsule->direction(), 0, 2)) {
      case 0: s.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder); break;
      case 1: s.shape = std::make_unique<btCapsuleShape>(radius, cylinder); break;
      default: s.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder); break;
    }
    s.center = Mul(capsule->center(), scale);
  } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(s.owner)) {
    if (meshCollider->sharedMesh()) {
      // Source and version are noted before the build and whatever its outcome, so a refused mesh
      // is not tried again on every step but only once it, its version or the scale changes.
      s.meshSource = meshCollider->sharedMesh().get();
      s.meshVersion = s.meshSource->version();
    }
    BuildMeshShape(s, *meshCollider);
  }
}

const char* FillMeshShapeData(MeshShapeData& data, const std::vector<Vector3>& vertices,
                              const std::vector<int>& triangles, const Vector3& scale) {
  // The result is null on success and otherwise the end of an error sentence, which BuildMeshShape
  // puts after the mesh's name. After a refusal the data may be half filled and is not to be used.
  if (triangles.empty() || vertices.empty()) return "has no triangles";
  data.vertices.resize(vertices.size() * 3);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The scale goes into the vertices themselves, which is why a new scale needs a new shape. The
    // finite check follows the multiplication, so it also catches a product that overflows.
    const Vector3 v = Mul(vertices[i], scale);
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "has a vertex that is not finite";
    data.vertices[i * 3] = v.x;
    data.vertices[i * 3 + 1] = v.y;
    data.vertices[i * 3 + 2] = v.z;
  }
  // Zero-area triangles would give the edge fix no normal; they are left out
  // and the kept ones remember their index in the mesh.
  data.indices.reserve(triangles.size());
  data.sourceTriangle.reserve(triangles.size() / 3);
  const float* p = data.vertices.data();
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    const btVector3 a(p[i0 * 3], p[i0 * 3 + 1], p[i0 * 3 + 2]);
    const btVector3 b(p[i1 * 3], p[i1 * 3 + 1], p[i1 * 3 + 2]);
    const btVector3 c(p[i2 * 3], p[i2 * 3 + 1], p[i2 * 3 + 2]);
    // The cross product's length is twice the area, so triangles with a length of 1e-10 or less
    // are dropped. If the second of three triangles is dropped, sourceTriangle becomes {0, 2}, and
    // Bullet's triangle 1 leads back to the mesh's triangle 2.
    if ((b - a).cross(c - a).length2() <= 1e-20f) continue;
    data.indices.insert(data.indices.end(), {i0, i1, i2});
    data.sourceTriangle.push_back(static_cast<int>(t / 3));
  }
  if (data.indices.empty()) return "has only degenerate triangles";
  return nullptr;
}

std::unique_ptr<btCollisionShape> BuildTriangleMeshShape(MeshShapeData& data) {
  // Bullet does not copy the indices and vertices but points into the vectors of data. They must
  // not be resized afterwards, and data must live as long as the shape.
  data.array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data.indices.size() / 3), data.indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(data.vertices.size() / 3), data.vertices.data(), 3 * static_cast<int>(sizeof(float)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(data.array.get(), true, true);
  data.edgeInfo = std::make_unique<btTriangleInfoMap>();
  // Records how neighbouring triangles meet and attaches the map to the shape, which keeps a raw
  // pointer to it; data owns the map.
  btGenerateInternalEdgeInfo(shape.get(), data.edgeInfo.get());
  return shape;
}

bool PhysicsWorld::BuildMeshShape(ColliderState& s, const MeshCollider& collider) {
  const Mesh* mesh = collider.sharedMesh().get();
  if (!mesh) return false;
  PreparedMeshShape prepared;
  // A shape prepared for this mesh and scale saves the build here. The collider then has mesh data
  // but no shape, so CreateObject makes no object, and it joins the world once AdoptPendingShapes
  // takes the result.
  if (TakePreparedMeshShape(*mesh, s.scale, prepared)) {
    s.mesh = std::move(prepared.data);
    s.pendingShape = std::move(prepared.shape);
    _shapesPending = true;
    return true;
  }
  auto data = std::make_shared<MeshShapeData>();
  if (const char* refused = FillMeshShapeData(*data, mesh->vertices(), mesh->triangles(), s.scale)) {
    Log::Error("MeshCollider on \"" + s.owner->name() + "\": mesh \"" + mesh->name() + "\" " + refused +
               "; the collider is left without a shape.");
    return false;
  }
  if (mesh->HasVertexAttribute(VertexAttribute::TexCoord0)) data->uv = mesh->uv();
  s.shape = BuildTriangleMeshShape(*data);
  s.mesh = std::move(data);
  return true;
}

bool PhysicsWorld::AdoptPendingShape(ColliderState& s) {
  // Colliders with nothing pending leave here, which lets AdoptPendingShapes simply try the whole
  // list.
  if (!s.pendingShape.valid()) return false;
  try {
    // Waits if the build is still running, and an exception thrown by it comes out here. The
    // handler then drops the mesh data, leaving the collider without shape or object.
    s.shape = s.pendingShape.get();
    // Dropped before its build began: built here instead.
    if (!s.shape) s.shape = BuildTriangleMeshShape(*s.mesh);
  } catch (const std::exception& e) {
    Log::Error("MeshCollider on \"" + s.owner->name() + "\": the prepared shape failed (" + e.what() +
               "); the collider is left without a shape.");
    s.mesh.reset();
    return false;
  }
  // The object could not be created when the collider was added or rebuilt, as it had no shape;
  // now it gets one with the current pose and body.
  CreateObject(s);
  AddToWorld(s);
  return true;
}

void PhysicsWorld::AdoptPendingShapes() {
  if (!_shapesPending) return;
  _shapesPending = false;
  for (ColliderState* s : _colliders) AdoptPendingShape(*s);
}

btTransform PhysicsWorld::ObjectTransform(const ColliderState& s) const {
  const btQuaternion q = Bt(s.rotation);
  // The centre is already scaled, so it needs only the rotation: position (1, 0, 0), a quarter
  // turn about z and centre (2, 0, 0) give (1, 2, 0). Step subtracts the same offset to get from
  // Bullet's origin back to the transform.
  return btTransform(q, Bt(s.position + s.rotation * s.center));
}

void PhysicsWorld::CreateObject(ColliderState& s) {
  s.object.reset();
  // No shape means no object. AddToWorld, RemoveFromWorld and PushPose all accept that state and
  // do nothing.
  if (!s.shape) return;
  if (s.body) {
    // Mass 0 is only a start value, since ApplyBodyProperties sets the real mass and inertia
    // below. There is no motion state: poses are written and read on the object directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    s.object = std::make_unique<btRigidBody>(info);
  } else {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  btCollisionObject& o = *s.object;
  // StateOf and the callbacks get from a Bullet object back to its collider through this pointer.
  o.setUserPointer(&s);
  o.setWorldTransform(ObjectTransform(s));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  // Bullet calls the contact-added callback only when one of the two objects carries this flag, so
  // contacts between other shapes skip it.
  if (s.mesh) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (s.body) ApplyBodyProperties(*s.body);
  else o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::AddToWorld(ColliderState& s) {
  if (!s.object || s.inWorld) return;
  // Layer and trigger are read from the owner at this moment and cached. SyncCollider compares the
  // cache with the owner and adds the object again when either differs.
  s.layer = std::clamp(s.owner->gameObject()->layer(), 0, 31);
  s.trigger = s.owner->isTrigger();
  btCollisionObject& o = *s.object;
  int flags = o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Bullet still finds the contacts of such an object but does not push anything apart.
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Each layer is one bit: layer 3 gives group 8. The shift is unsigned so that layer 31 reaches
  // the top bit without overflowing an int.
  const int group = static_cast<int>(1u << s.layer);
  const int mask = static_cast<int>(_layerMasks[static_cast<std::size_t>(s.layer)]);
  if (btRigidBody* r = btRigidBody::upcast(&o)) {
    _world->addRigidBody(r, group, mask);
    r->setGravity(btVector3(0, 0, 0));
  } else {
    _world->addCollisionObject(&o, group, mask);
  }
  s.kinematicWhenAdded = s.body && s.body->owner->isKinematic();
  s.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(ColliderState& s) {
  if (!s.object || !s.inWorld) return;
  // Bodies need their own call because Bullet also lists them apart from its other collision
  // objects.
  if (btRigidBody* r = btRigidBody::upcast(s.object.get())) _world->removeRigidBody(r);
  else _world->removeCollisionObject(s.object.get());
  s.inWorld = false;
}

void PhysicsWorld::Rebuild(ColliderState& s) {
  BodyState* body = s.body;
  if (body) {
    if (btRigidBody* r = body->rigid()) {
      body->owner->_velocity = En(r->getLinearVelocity());
      body->owner->_angularVelocity = En(r->getAngularVelocity());
    }
  }
  // The order matters here. The object leaves the world before BuildShape frees the shape it
  // points to, the pose comes before the shape because BuildShape uses the scale, and CreateObject
  // then writes the saved velocities back through ApplyBodyProperties.
  RemoveFromWorld(s);
  RefreshPose(s);
  BuildShape(s);
  CreateObject(s);
  AddToWorld(s);
}

// Updates the cached world pose when the transform's world version moved; true then.
bool PhysicsWorld::RefreshPose(ColliderState& s) {
  const Transform* t = s.owner->transform();
  const std::uint64_t version = t->WorldVersion();
  if (version == s.pushedVersion) return false;
  s.pushedVersion = version;
  s.position = t->position();
  s.rotation = t->rotation();
  s.scale = t->lossyScale();
  return true;
}

void PhysicsWorld::PushPose(ColliderState& s) {
  if (!s.object) return;
  const btTransform tr = ObjectTransform(s);
  s.object->setWorldTransform(tr);
  s.object->setInterpolationWorldTransform(tr);
  // Bullet's broadphase works with stored bounds, so without this a query would look for the
  // object at its old place.
  if (s.inWorld) _world->updateSingleAabb(s.object.get());
}

void PhysicsWorld::Sync() { Sync(false); }

void PhysicsWorld::SyncCollider(ColliderState& s, bool meshes) {
  const bool moved = RefreshPose(s);
  bool rebuild = moved && !Same(s.scale, s.shapeScale);
  if (meshes && s.meshOwner) {
    const Mesh* m = s.meshOwner->sharedMesh().get();
    // A different mesh or a new version of the same one both call for a new shape. The version is
    // compared only when there is a mesh to ask.
    if (m != s.meshSource || (m && m->version() != s.meshVersion)) rebuild = true;
  }
  if (rebuild) {
    Rebuild(s);
    // Nothing is left to do: Rebuild has written the pose and read layer and trigger afresh.
    return;
  }
  const int layer = std::clamp(s.owner->gameObject()->layer(), 0, 31);
  if (s.inWorld && (layer != s.layer || s.trigger != s.owner->isTrigger())) {
    RemoveFromWorld(s);
    AddToWorld(s);
  }
  if (moved) PushPose(s);
}

// Transforms and layers share one change counter: when it has not moved since
// the last pass, nothing changed. Otherwise the change journal names the objects
// to look at, in the list's order, unless it gave up: then every collider is.
// Meshes edited in place are looked at by the steps only.
void PhysicsWorld::Sync(bool meshes) {
  AdoptPendingShapes();
  const std::uint64_t counter = Transform::LatestStateVersion();
  const bool unchanged = counter == _syncedCounter && !_flagsChanged;
  _syncedCounter = counter;
  if (unchanged && !meshes) return;
  // Take stands first so that it runs on every pass that gets this far, even when _journalFollowed
  // is still false and the list is not relied on.
  const bool journal = ChangeJournal::Take(_changedObjects) && _journalFollowed;
  _journalFollowed = true;
  if (journal && !meshes && !_flagsChanged) {
    _changedColliders.clear();
    for (const GameObject* object : _changedObjects)
      if (auto of = _collidersOf.find(object); of != _collidersOf.end())
        _changedColliders.insert(_changedColliders.end(), of->second.begin(), of->second.end());
    // Changed objects come in the journal's order, so sorting restores the order of _colliders. It
    // also puts repeated entries side by side, which unique needs to drop them.
    std::sort(_changedColliders.begin(), _changedColliders.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->order < b->order; });
    _changedColliders.erase(std::unique(_changedColliders.begin(), _changedColliders.end()), _changedColliders.end());
    for (ColliderState* s : _changedColliders) SyncCollider(*s, false);
  } else {
    _flagsChanged = false;
    for (ColliderState* s : _colliders) SyncCollider(*s, meshes);
  }
  // What this pass itself changed is already pushed.
  _syncedCounter = Transform::LatestStateVersion();
}

// ---- layers ----------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be between 0 and 31.");
    return;
  }
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  // The old setting is read before the masks change, so that a call which changes nothing does not
  // take objects out and back in.
  const bool was = GetIgnoreLayerCollision(a, b);
  if (ignore) {
    // Both masks change together, which keeps the table symmetric: ignoring layers 2 and 5 clears
    // bit 5 in mask 2 and bit 2 in mask 5.
    _layerMasks[static_cast<std::size_t>(a)] &= ~bitB;
    _layerMasks[static_cast<std::size_t>(b)] &= ~bitA;
  } else {
    _layerMasks[static_cast<std::size_t>(a)] |= bitB;
    _layerMasks[static_cast<std::size_t>(b)] |= bitA;
  }
  if (was == ignore) return;
  // Colliders on the two layers take the new masks.
  for (ColliderState* s : _colliders) {
    if (!s->inWorld || (s->layer != a && s->layer != b)) continue;
    // Bullet copies group and mask when an object is added, so only adding it again makes a new
    // mask count.
    RemoveFromWorld(*s);
    AddToWorld(*s);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  // One mask is enough to ask, since IgnoreLayerCollision keeps both sides equal. Layers out of
  // range count as not ignored.
  return (_layerMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

}  // namespace engine::detail
