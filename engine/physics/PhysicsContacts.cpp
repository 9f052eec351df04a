// Contacts: the fixes made to new contact points on meshes, the pairs that touch
// after a step, and the enter, stay and exit callbacks they give.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsWorldShared.h"

namespace engine::detail {

namespace {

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

}  // namespace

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

}  // namespace engine::detail
