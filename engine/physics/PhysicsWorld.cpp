#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// Contacts closer than this count as touching (the original's contact offset).
constexpr float kContactOffset = 0.01f;
// A query shape this close to a collider at its start overlaps it: a ball
// placed on the ground from a height sample is within float rounding of it.
constexpr float kStartOverlap = 1e-4f;
// Triangles this close to a body take part in its contacts. Small: farther
// ones would give speculative contacts, which take energy out of a bounce.
constexpr float kGatherMargin = 0.002f;
// Kinetic energy must stay below the threshold this long before a body sleeps.
constexpr float kSleepDelay = 0.4f;

// Never freed: colliders destroyed during static destruction still find it.
PhysicsWorld*& Instance() {
  static PhysicsWorld* world = nullptr;
  return world;
}

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 En(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion En(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

ColliderState* StateOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderState*>(o->getUserPointer()) : nullptr;
}

bool IsDynamic(const ColliderState& s) {
  return s.body && !s.body->owner->isKinematic();
}

// Which pairs the world computes at all: static and kinematic colliders
// never touch each other, except a trigger with a body.
bool PairWanted(const ColliderState& a, const ColliderState& b) {
  if (a.body && b.body && a.body == b.body) return false;
  if (IsDynamic(a) || IsDynamic(b)) return true;
  return (a.trigger || b.trigger) && (a.body || b.body);
}

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const ColliderState* a = StateOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ColliderState* b = StateOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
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
};

// How far outside a triangle the foot of a sphere's centre may lie and still
// count as over it: float rounding of a point on a shared edge.
constexpr float kFaceEdgeTolerance = 1e-6f;

// Whether p, in the plane of the triangle v, lies past the mesh's outline: outside
// one of the triangle's edges that no other triangle shares.
bool PastOutline(const btVector3& p, const btVector3 (&v)[3], const btTriangleInfo* info) {
  const btScalar angles[3] = {info ? info->m_edgeV0V1Angle : SIMD_2_PI, info ? info->m_edgeV1V2Angle : SIMD_2_PI,
                              info ? info->m_edgeV2V0Angle : SIMD_2_PI};
  const btVector3 w = (v[1] - v[0]).cross(v[2] - v[0]);  // the winding's normal, whichever side is up
  const btScalar area = w.length();
  if (area <= 0) return false;
  for (int k = 0; k < 3; ++k) {
    const btVector3 edge = v[(k + 1) % 3] - v[k];
    // The signed distance of p inside the edge, times |edge| and |w|.
    const bool outside = edge.cross(p - v[k]).dot(w) < -kFaceEdgeTolerance * edge.length() * area;
    if (outside && angles[k] == SIMD_2_PI) return true;
  }
  return false;
}

// After the edge fix turned a sphere's contact normal to the face normal,
// the contact is remade against the face plane: the sphere's point is its
// lowest one along the new normal. Left on the edge, that point would sit on
// the front of a rolling ball, whose spin drives it into the ground. The plane
// stands for the face and the faces beyond its shared edges; past the mesh's
// outline (over the hole inside a ring) it stands for nothing: there the
// sphere keeps its true contact with the rim, and false is returned.
bool RestSphereOnFace(btManifoldPoint& cp, const btCollisionObjectWrapper* mesh, const btCollisionObjectWrapper* other,
                      int index) {
  if (other->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE ||
      mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
    return true;
  const auto* sphere = static_cast<const btSphereShape*>(other->getCollisionShape());
  const auto* triangle = static_cast<const btTriangleShape*>(mesh->getCollisionShape());
  const btVector3& n = cp.m_normalWorldOnB;  // from the mesh towards the sphere
  const btVector3 centre = other->getWorldTransform().getOrigin();
  const btTransform& tr = mesh->getWorldTransform();
  const btVector3 v[3] = {tr(triangle->m_vertices1[0]), tr(triangle->m_vertices1[1]), tr(triangle->m_vertices1[2])};
  const btScalar height = (centre - v[0]).dot(n);
  const btVector3 onMesh = centre - n * height;
  const auto* shape = static_cast<const btBvhTriangleMeshShape*>(mesh->getCollisionObject()->getCollisionShape());
  const btTriangleInfoMap* infoMap = shape->getTriangleInfoMap();
  // One part per mesh: the triangle's key is its index.
  if (PastOutline(onMesh, v, infoMap ? infoMap->find(btHashInt(index)) : nullptr)) return false;
  cp.m_distance1 = height - sphere->getRadius();
  cp.m_positionWorldOnA = centre - n * sphere->getRadius();
  cp.m_positionWorldOnB = onMesh;
  cp.m_localPointA = other->getWorldTransform().invXform(cp.m_positionWorldOnA);
  cp.m_localPointB = mesh->getWorldTransform().invXform(cp.m_positionWorldOnB);
  return true;
}

// The edge fix expects the mesh as the manifold's second body; when it is
// the first, the point is mirrored into that form and back.
void AdjustEdgeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* mesh, const btCollisionObjectWrapper* other,
                       int part, int index) {
  const btManifoldPoint unadjusted = cp;
  btAdjustInternalEdgeContacts(cp, mesh, other, part, index);
  if (cp.m_normalWorldOnB != unadjusted.m_normalWorldOnB && !RestSphereOnFace(cp, mesh, other, index))
    cp = unadjusted;
}

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1) {
  if (w1->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    AdjustEdgeContact(cp, w1, w0, part1, index1);
  } else if (w0->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    std::swap(cp.m_localPointA, cp.m_localPointB);
    std::swap(cp.m_positionWorldOnA, cp.m_positionWorldOnB);
    cp.m_normalWorldOnB = -cp.m_normalWorldOnB;
    AdjustEdgeContact(cp, w0, w1, part0, index0);
    std::swap(cp.m_localPointA, cp.m_localPointB);
    std::swap(cp.m_positionWorldOnA, cp.m_positionWorldOnB);
    cp.m_normalWorldOnB = -cp.m_normalWorldOnB;
  }
  return true;
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const ColliderState* sa = StateOf(a);
  const ColliderState* sb = StateOf(b);
  if (!sa || !sb) return a->getFriction() * b->getFriction();
  const PhysicsMaterial& ma = sa->owner->EffectiveMaterial();
  const PhysicsMaterial& mb = sb->owner->EffectiveMaterial();
  return PhysicsMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const ColliderState* sa = StateOf(a);
  const ColliderState* sb = StateOf(b);
  if (!sa || !sb) return a->getRestitution() * b->getRestitution();
  const PhysicsMaterial& ma = sa->owner->EffectiveMaterial();
  const PhysicsMaterial& mb = sb->owner->EffectiveMaterial();
  return PhysicsMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Capsule radius and full height along `axis` under a scale.
void ScaledCapsule(const CapsuleCollider& c, const Vector3& scale, float& radius, float& height) {
  const Vector3 s = Abs(scale);
  const int axis = std::clamp(c.direction(), 0, 2);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  radius = std::fabs(c.radius()) * across;
  height = std::max(std::fabs(c.height()) * along, 2.0f * radius);
}

// The point of triangle abc nearest to p.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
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

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len2 = ab.length2();
  if (len2 <= 0) return a;
  return a + ab * btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
}

void TriangleCorners(const MeshShapeData& m, int triangle, btVector3 (&v)[3]) {
  for (int k = 0; k < 3; ++k) {
    const int i = m.indices[static_cast<std::size_t>(triangle * 3 + k)];
    v[k] = btVector3(m.vertices[i * 3], m.vertices[i * 3 + 1], m.vertices[i * 3 + 2]);
  }
}

bool TriggerAllowed(const ColliderState& s, bool triggers) { return triggers || !s.trigger; }

bool LayerAllowed(const btBroadphaseProxy* proxy, int mask) {
  return (proxy->m_collisionFilterGroup & mask) != 0;
}

// A template, not std::function: no allocation per callback.
template <class F>
void GuardCall(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a physics callback: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a physics callback");
  }
}

}  // namespace

btRigidBody* BodyState::rigid() const {
  return collider && collider->object ? btRigidBody::upcast(collider->object.get()) : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  auto& world = Instance();
  if (!world) world = new PhysicsWorld();
  return *world;
}

bool PhysicsWorld::Exists() { return Instance() != nullptr; }

PhysicsWorld::PhysicsWorld() {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
  // The default threshold scales with the shape and leaves a 2 cm ball with
  // almost none: contacts would come too late at its speeds.
  _dispatcher->setDispatcherFlags(0);
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<World>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  // Gravity, damping and sleep are applied by us in the original's form.
  _world->setGravity(btVector3(0, 0, 0));
  _filter = std::make_unique<PairFilter>();
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;
  _world->getDispatchInfo().m_allowedCcdPenetration = 0.0001f;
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
  _world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) IgnoreLayerCollision(a, b, false);
}

// ---- colliders and bodies --------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider._state) return;
  auto* s = new ColliderState();
  s->owner = &collider;
  s->id = collider.GetInstanceID();
  s->meshOwner = dynamic_cast<MeshCollider*>(&collider);
  collider._state = s;
  _colliders.push_back(s);
  RefreshPose(*s);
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
    if (btRigidBody* r = b->rigid()) {
      rb._velocity = En(r->getLinearVelocity());
      rb._angularVelocity = En(r->getAngularVelocity());
    }
    b->collider = nullptr;
    s->body = nullptr;
  }
  collider._state = nullptr;
  _colliders.erase(std::find(_colliders.begin(), _colliders.end(), s));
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
  RemoveFromWorld(s);
  s.body = &b;
  b.collider = &s;
  CreateObject(s);
  AddToWorld(s);
}

void PhysicsWorld::UnbindBody(BodyState& b) {
  ColliderState& s = *b.collider;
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
  ApplyBodyProperties(*b);
  AddToWorld(s);
}

void PhysicsWorld::BodyMassChanged(Rigidbody& body) {
  if (body._state && body._state->collider) ApplyBodyProperties(*body._state);
}

void PhysicsWorld::BodyDetectionChanged(Rigidbody& body) {
  if (body._state && body._state->collider) ApplyBodyProperties(*body._state);
}

void PhysicsWorld::BodyPoseSet(Rigidbody& body) {
  if (body._state && body._state->collider) {
    ColliderState& s = *body._state->collider;
    RefreshPose(s);
    PushPose(s);
  }
}

void PhysicsWorld::BodySlept(Rigidbody& body) {
  if (btRigidBody* r = body._state ? body._state->rigid() : nullptr) {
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
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-7f);
  if (mass > 0 && b.collider->shape) b.collider->shape->calculateLocalInertia(mass, inertia);
  r->setMassProps(mass, inertia);
  // A zero mass marks the body static; a kinematic one is not.
  if (kinematic) r->setCollisionFlags(r->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  r->updateInertiaTensor();
  r->setDamping(0, 0);
  r->setSleepingThresholds(0, 0);
  r->setGravity(btVector3(0, 0, 0));
  if (kinematic) {
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->forceActivationState(DISABLE_DEACTIVATION);
  } else {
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
  s.shapeScale = s.scale;
  s.meshSource = nullptr;
  const Vector3 scale = s.scale;
  if (auto* sphere = dynamic_cast<SphereCollider*>(s.owner)) {
    s.shape = std::make_unique<btSphereShape>(std::fabs(sphere->radius()) * MaxAbs(scale));
    s.center = Mul(sphere->center(), scale);
  } else if (auto* box = dynamic_cast<BoxCollider*>(s.owner)) {
    const Vector3 half = Mul(Abs(box->size()), Abs(scale)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(Bt(half));
    // Small boxes keep their corners: the margin would round them off.
    shape->setMargin(std::min(0.0005f, 0.1f * std::min({half.x, half.y, half.z})));
    s.shape = std::move(shape);
    s.center = Mul(box->center(), scale);
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(s.owner)) {
    float radius = 0, height = 0;
    ScaledCapsule(*capsule, scale, radius, height);
    const float cylinder = height - 2.0f * radius;
    switch (std::clamp(capsule->direction(), 0, 2)) {
      case 0: s.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder); break;
      case 1: s.shape = std::make_unique<btCapsuleShape>(radius, cylinder); break;
      default: s.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder); break;
    }
    s.center = Mul(capsule->center(), scale);
  } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(s.owner)) {
    if (meshCollider->sharedMesh()) {
      s.meshSource = meshCollider->sharedMesh().get();
      s.meshVersion = s.meshSource->version();
    }
    BuildMeshShape(s, *meshCollider);
  }
}

const char* FillMeshShapeData(MeshShapeData& data, const std::vector<Vector3>& vertices,
                              const std::vector<int>& triangles, const Vector3& scale) {
  if (triangles.empty() || vertices.empty()) return "has no triangles";
  data.vertices.resize(vertices.size() * 3);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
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
    if ((b - a).cross(c - a).length2() <= 1e-20f) continue;
    data.indices.insert(data.indices.end(), {i0, i1, i2});
    data.sourceTriangle.push_back(static_cast<int>(t / 3));
  }
  if (data.indices.empty()) return "has only degenerate triangles";
  return nullptr;
}

std::unique_ptr<btCollisionShape> BuildTriangleMeshShape(MeshShapeData& data) {
  data.array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data.indices.size() / 3), data.indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(data.vertices.size() / 3), data.vertices.data(), 3 * static_cast<int>(sizeof(float)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(data.array.get(), true, true);
  data.edgeInfo = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(shape.get(), data.edgeInfo.get());
  return shape;
}

bool PhysicsWorld::BuildMeshShape(ColliderState& s, const MeshCollider& collider) {
  const Mesh* mesh = collider.sharedMesh().get();
  if (!mesh) return false;
  PreparedMeshShape prepared;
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
  if (!s.pendingShape.valid()) return false;
  try {
    s.shape = s.pendingShape.get();
    // Dropped before its build began: built here instead.
    if (!s.shape) s.shape = BuildTriangleMeshShape(*s.mesh);
  } catch (const std::exception& e) {
    Log::Error("MeshCollider on \"" + s.owner->name() + "\": the prepared shape failed (" + e.what() +
               "); the collider is left without a shape.");
    s.mesh.reset();
    return false;
  }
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
  return btTransform(q, Bt(s.position + s.rotation * s.center));
}

void PhysicsWorld::CreateObject(ColliderState& s) {
  s.object.reset();
  if (!s.shape) return;
  if (s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    s.object = std::make_unique<btRigidBody>(info);
  } else {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  btCollisionObject& o = *s.object;
  o.setUserPointer(&s);
  o.setWorldTransform(ObjectTransform(s));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  if (s.mesh) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (s.body) ApplyBodyProperties(*s.body);
  else o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::AddToWorld(ColliderState& s) {
  if (!s.object || s.inWorld) return;
  s.layer = std::clamp(s.owner->gameObject()->layer(), 0, 31);
  s.trigger = s.owner->isTrigger();
  btCollisionObject& o = *s.object;
  int flags = o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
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
  if (s.inWorld) _world->updateSingleAabb(s.object.get());
}

void PhysicsWorld::Sync() { Sync(false); }

// Transforms and layers share one change counter: when it has not moved since
// the last pass, nothing changed.
// Meshes edited in place are looked at by the steps only.
void PhysicsWorld::Sync(bool meshes) {
  AdoptPendingShapes();
  const std::uint64_t counter = Transform::LatestStateVersion();
  const bool unchanged = counter == _syncedCounter && !_flagsChanged;
  _syncedCounter = counter;
  if (unchanged && !meshes) return;
  _flagsChanged = false;
  for (ColliderState* s : _colliders) {
    const bool moved = RefreshPose(*s);
    bool rebuild = moved && !Same(s->scale, s->shapeScale);
    if (meshes && s->meshOwner) {
      const Mesh* m = s->meshOwner->sharedMesh().get();
      if (m != s->meshSource || (m && m->version() != s->meshVersion)) rebuild = true;
    }
    if (rebuild) {
      Rebuild(*s);
      continue;
    }
    const int layer = std::clamp(s->owner->gameObject()->layer(), 0, 31);
    if (s->inWorld && (layer != s->layer || s->trigger != s->owner->isTrigger())) {
      RemoveFromWorld(*s);
      AddToWorld(*s);
    }
    if (moved) PushPose(*s);
  }
  // What this pass itself changed is already pushed.
  _syncedCounter = Transform::LatestStateVersion();
}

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

void PhysicsWorld::CollectPairs() {
  std::swap(_pairs, _previousPairs);
  _pairs.clear();
  auto pairLess = [](const PairKey& x, const PairKey& y) {
    if (x.trigger != y.trigger) return x.trigger;  // triggers first
    if (x.a->id != y.a->id) return x.a->id < y.a->id;
    return x.b->id < y.b->id;
  };
  const int count = _dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    ColliderState* s0 = StateOf(m->getBody0());
    ColliderState* s1 = StateOf(m->getBody1());
    if (!s0 || !s1 || s0 == s1) continue;
    const bool trigger = s0->trigger || s1->trigger;
    if (trigger ? !(s0->body || s1->body) : !(IsDynamic(*s0) || IsDynamic(*s1))) continue;
    PairKey key{s0->id < s1->id ? s0 : s1, s0->id < s1->id ? s1 : s0, trigger, false, m};
    const bool awake = (s0->body && !s0->body->owner->IsSleeping()) || (s1->body && !s1->body->owner->IsSleeping());
    if (!awake) {
      // Sleeping pairs keep their state quietly.
      if (std::binary_search(_previousPairs.begin(), _previousPairs.end(), key, pairLess)) {
        key.quiet = true;
        _pairs.push_back(key);
      }
      continue;
    }
    const float limit = trigger ? 0.0f : kContactOffset;
    bool touching = false;
    for (int c = 0; c < m->getNumContacts() && !touching; ++c) touching = m->getContactPoint(c).getDistance() <= limit;
    if (touching) _pairs.push_back(key);
  }
  std::sort(_pairs.begin(), _pairs.end(), pairLess);
  // A pair can have more than one manifold (predictive contacts).
  _pairs.erase(std::unique(_pairs.begin(), _pairs.end(),
                           [](const PairKey& x, const PairKey& y) {
                             return x.a == y.a && x.b == y.b && x.trigger == y.trigger;
                           }),
               _pairs.end());
}

PhysicsWorld::PendingEvent& PhysicsWorld::NextEvent() {
  if (_eventCount == _events.size()) _events.emplace_back();
  PendingEvent& e = _events[_eventCount++];
  e.contacts.clear();
  e.relativeVelocity = {};
  e.impulse = {};
  return e;
}

void PhysicsWorld::FillCollision(PendingEvent& e, const PairKey& pair) {
  ColliderState& a = *pair.a;
  ColliderState& b = *pair.b;
  const Vector3 va = a.body ? a.body->owner->_preStepVelocity : Vector3{};
  const Vector3 vb = b.body ? b.body->owner->_preStepVelocity : Vector3{};
  e.relativeVelocity = vb - va;
  btPersistentManifold* m = pair.manifold;
  if (!m) return;
  const bool aIsBody0 = StateOf(m->getBody0()) == &a;
  for (int c = 0; c < m->getNumContacts(); ++c) {
    const btManifoldPoint& pt = m->getContactPoint(c);
    if (pt.getDistance() > kContactOffset) continue;
    // Bullet's normal points from body 1 towards body 0.
    const Vector3 n = En(aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
    e.contacts.push_back({En(pt.getPositionWorldOnB()), n, pt.getDistance(),
                          a.owner, b.owner});
    e.impulse += n * pt.getAppliedImpulse();
  }
}

void PhysicsWorld::BuildEvents() {
  _eventCount = 0;
  // Merge of the two sorted pair lists, once per event kind, so the order is
  // triggers then collisions, each exits, enters, stays.
  auto same = [](const PairKey& x, const PairKey& y) { return x.a == y.a && x.b == y.b && x.trigger == y.trigger; };
  auto find = [&](const std::vector<PairKey>& list, const PairKey& key) -> const PairKey* {
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const PairKey& x, const PairKey& y) {
      if (x.trigger != y.trigger) return x.trigger;
      if (x.a->id != y.a->id) return x.a->id < y.a->id;
      return x.b->id < y.b->id;
    });
    return it != list.end() && same(*it, key) ? &*it : nullptr;
  };
  for (bool trigger : {true, false}) {
    for (EventKind kind : {EventKind::Exit, EventKind::Enter, EventKind::Stay}) {
      const std::vector<PairKey>& source = kind == EventKind::Exit ? _previousPairs : _pairs;
      for (const PairKey& pair : source) {
        if (pair.trigger != trigger) continue;
        const PairKey* other = find(kind == EventKind::Exit ? _pairs : _previousPairs, pair);
        if (kind == EventKind::Exit && other) continue;
        if (kind == EventKind::Enter && other) continue;
        if (kind == EventKind::Stay && (!other || pair.quiet)) continue;
        PendingEvent& e = NextEvent();
        e.kind = kind;
        e.trigger = trigger;
        e.a = pair.a->owner;
        e.b = pair.b->owner;
        if (!trigger && kind != EventKind::Exit) FillCollision(e, pair);
      }
    }
  }
  // Manifold pointers are not kept past this step.
  for (PairKey& p : _pairs) p.manifold = nullptr;
}

void PhysicsWorld::Deliver() {
  _delivering = true;
  for (std::size_t i = 0; i < _eventCount; ++i) {
    PendingEvent& e = _events[i];
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      if (!self || !other) break;
      Ref<GameObject> go(self->gameObject());
      if (!e.trigger && side == 1) {
        // Seen from the other side.
        e.relativeVelocity = -e.relativeVelocity;
        e.impulse = -e.impulse;
        for (ContactPoint& c : e.contacts) {
          c.normal = -c.normal;
          std::swap(c.thisCollider, c.otherCollider);
        }
      }
      Collision collision;
      if (!e.trigger) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.relativeVelocity = e.relativeVelocity;
        collision.impulse = e.impulse;
        collision.contacts.swap(e.contacts);
      }
      for (std::size_t c = 0; go && c < go->Components().size(); ++c) {
        Ref<Component> component(go->Components()[c].get());
        if (!(side == 0 ? e.a : e.b) || !(side == 0 ? e.b : e.a)) break;
        Component* raw = component.get();
        if (e.trigger) {
          auto* receiver = dynamic_cast<ITriggerReceiver*>(raw);
          if (!receiver) continue;
          GuardCall([&] {
            if (e.kind == EventKind::Enter) receiver->OnTriggerEnter(*other);
            else if (e.kind == EventKind::Stay) receiver->OnTriggerStay(*other);
            else receiver->OnTriggerExit(*other);
          });
        } else {
          auto* receiver = dynamic_cast<ICollisionReceiver*>(raw);
          if (!receiver) continue;
          GuardCall([&] {
            if (e.kind == EventKind::Enter) receiver->OnCollisionEnter(collision);
            else if (e.kind == EventKind::Stay) receiver->OnCollisionStay(collision);
            else receiver->OnCollisionExit(collision);
          });
        }
      }
      if (!e.trigger) collision.contacts.swap(e.contacts);
    }
  }
  _delivering = false;
  for (std::size_t i = 0; i < _eventCount; ++i) {
    _events[i].a.Reset();
    _events[i].b.Reset();
  }
}

void PhysicsWorld::DropPairsOf(const ColliderState* s) {
  auto gone = [s](const PairKey& p) { return p.a == s || p.b == s; };
  _pairs.erase(std::remove_if(_pairs.begin(), _pairs.end(), gone), _pairs.end());
  _previousPairs.erase(std::remove_if(_previousPairs.begin(), _previousPairs.end(), gone), _previousPairs.end());
}

// ---- layers ----------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be between 0 and 31.");
    return;
  }
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  const bool was = GetIgnoreLayerCollision(a, b);
  if (ignore) {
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
    RemoveFromWorld(*s);
    AddToWorld(*s);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (_layerMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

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
