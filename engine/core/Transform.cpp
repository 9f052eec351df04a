/*
 * Stores each object's local position, rotation and scale, and derives its world pose from the
 * parent chain on demand. A change marks the transform and its descendants dirty and gives each a
 * new version; the next read recomputes the pose, bringing the parent's up to date first.
 * World-space setters convert into the parent's space and then go through the local setters. The
 * hierarchy itself lives in GameObject and Scene, so reparenting and reordering move unique_ptrs
 * between or within their lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeJournal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::Lifecycle;

namespace {

// Gives 0 for a zero divisor, so a flattened axis yields no infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// Parent * local for two affine matrices (bottom rows 0 0 0 1): a quarter of the general product.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
  // Column 3 holds the translation. If a scales x by 2 and moves it by 10, and b moves x by 3,
  // then m03 = 2 * 3 + 10 = 16.
  Matrix4x4 r;
  r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
  r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
  r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
  r.m03 = a.m00 * b.m03 + a.m01 * b.m13 + a.m02 * b.m23 + a.m03;
  r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
  r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
  r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
  r.m13 = a.m10 * b.m03 + a.m11 * b.m13 + a.m12 * b.m23 + a.m13;
  r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
  r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
  r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
  r.m23 = a.m20 * b.m03 + a.m21 * b.m13 + a.m22 * b.m23 + a.m23;
  // Only this element of the bottom row is written; m30 to m32 keep their default values, which
  // have to be zero for the result to stay affine.
  r.m33 = 1;
  return r;
}

// One counter serves every transform and the other state changes, so a version number is not
// handed out twice. The first one is 1.
std::uint64_t g_stateVersion = 0;
std::uint64_t NextWorldVersion() { return ++g_stateVersion; }

}  // namespace

// A change that names no object: the change journal cannot say what it touched.
std::uint64_t detail::NextStateVersion() { return NextStateVersionOf(nullptr); }
std::uint64_t detail::NextStateVersionOf(const GameObject* changed) {
  NoteChanged(changed);
  return NextWorldVersion();
}
// If two calls return the same number, no version was handed out between them.
std::uint64_t Transform::LatestStateVersion() { return g_stateVersion; }

Transform::Transform() : _worldVersion(NextWorldVersion()) {}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->Parent();
  return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->Children();
  if (index < 0 || index >= static_cast<int>(children.size())) {
    Log::Error("Transform child out of bounds");
    return nullptr;
  }
  return children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  GameObject* found = gameObject()->FindChild(nameOrPath);
  return found ? found->transform() : nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Cannot set the parent of a transform to itself or one of its children.");
    return;
  }
  // Read while the old parent is still attached; after the move the same calls would give the pose
  // under the new one.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = self->activeInHierarchy();
  bool wasLive = Lifecycle::IsLive(*self);

  // Move ownership from the old container to the new one.
  Scene* scene = self->scene();
  if (!scene && (!self->_parent || !newParent)) return;  // a template root has no container to move within
  std::vector<std::unique_ptr<GameObject>>& from =
      self->_parent ? self->_parent->_children : scene->_roots;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == self; });
  if (it == from.end()) return;
  // This local pointer is the sole owner while the object is in neither list; without it, the
  // erase would destroy the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  if (newParent) {
    GameObject* parentObject = newParent->gameObject();
    owned->_parent = parentObject;
    // Only a root carries its scene pointer; it is cleared on becoming a child and set again on
    // becoming a root.
    owned->_scene = nullptr;
    parentObject->_children.push_back(std::move(owned));
  } else {
    owned->_parent = nullptr;
    owned->_scene = scene;
    scene->_roots.push_back(std::move(owned));
  }

  // Solves for local values that give the old world pose. With world x 10 and an unrotated parent
  // at x 4 with scale 2, local x is (10 - 4) / 2 = 3, and a world scale of 1 becomes 0.5. Without
  // this flag the local values stay and the object may jump.
  if (worldPositionStays) {
    if (Transform* p = parent()) {
      Vector3 ps = p->lossyScale();
      _localPosition = p->InverseTransformPoint(worldPosition);
      _localRotation = Quaternion::Inverse(p->rotation()) * worldRotation;
      _localScale = Vector3(SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z));
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
  }
  // Marked before the activation below, so callbacks run there read the new pose.
  MarkChanged();

  bool isActive = self->activeInHierarchy();
  bool isLive = Lifecycle::IsLive(*self);
  // Callbacks are due only when the combined state of live and active flips. Moving between two
  // active parents in live hierarchies triggers neither branch.
  if (isLive && isActive && (!wasActive || !wasLive))
    Lifecycle::Activate(*self);
  else if (wasLive && wasActive && (!isActive || !isLive))
    Lifecycle::Deactivate(*self);
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  Scene* scene = self->scene();
  if (!self->_parent && !scene) return 0;  // a template root being built has no siblings
  const auto& list = self->_parent ? self->_parent->_children : scene->_roots;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == self) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  Scene* scene = self->scene();
  if (!self->_parent && !scene) return;
  auto& list = self->_parent ? self->_parent->_children : scene->_roots;
  int current = GetSiblingIndex();
  // An index out of range goes to the nearest end; the list contains this object, so its size is
  // at least 1.
  int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (current == target) return;
  auto owned = std::move(list[static_cast<std::size_t>(current)]);
  list.erase(list.begin() + current);
  // The target is the final index, counted after the removal: moving A to 2 in [A, B, C, D] first
  // leaves [B, C, D], then gives [B, C, A, D].
  list.insert(list.begin() + target, std::move(owned));
  MarkChanged();
}

void Transform::SetAsLastSibling() {
  GameObject* self = gameObject();
  Scene* scene = self->scene();
  if (!self->_parent && !scene) return;
  const auto& list = self->_parent ? self->_parent->_children : scene->_roots;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void Transform::SetPosition(const Vector3& position) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  Transform* p = parent();
  // Recompute forms the world rotation as parent * local, so the local one is inverse(parent) *
  // world, in that order.
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Transform* p = parent();
  if (!p) return SetLocalPositionAndRotation(position, rotation);
  // One combined local write in place of two separate ones.
  SetLocalPositionAndRotation(p->InverseTransformPoint(position), Quaternion::Inverse(p->rotation()) * rotation);
}

// Through each level's own values, so a zero scale on the way reads as zero, not as NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Transform* parentTransform = parent();
  Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(p) : p;
  // Undoes the local transform in reverse order: translation, then rotation, then scale.
  Vector3 unrotated = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
  return Vector3(SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
                 SafeDivide(unrotated.z, _localScale.z));
}

// The same walk as for a point but without subtracting positions, since a vector has a direction
// and length but no place.
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformVector(v) : v;
  Vector3 unrotated = Quaternion::Inverse(_localRotation) * inParent;
  return Vector3(SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
                 SafeDivide(unrotated.z, _localScale.z));
}

// Fills the cached pose and clears the dirty flag, but leaves the version alone: that belongs to
// the change, not to the reading of it.
void Transform::Recompute() const {
  const Transform* p = parent();
  if (p) {
    const WorldPose& pw = p->World();
    _world.localToWorld = AffineProduct(pw.localToWorld, Matrix4x4::TRS(_localPosition, _localRotation, _localScale));
    _world.position = Vector3(_world.localToWorld.m03, _world.localToWorld.m13, _world.localToWorld.m23);
    _world.rotation = pw.rotation * _localRotation;
    // Multiplied per axis, ignoring rotation: a parent of (2, 1, 1) and a child of (1, 3, 1) give
    // (2, 3, 1). Under a rotated, unevenly scaled parent this is an approximation; the matrix
    // holds the exact result.
    _world.lossyScale = Vector3::Scale(pw.lossyScale, _localScale);
  } else {
    _world.localToWorld = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    _world.position = _localPosition;
    _world.rotation = _localRotation;
    _world.lossyScale = _localScale;
  }
  _dirty = false;
}

std::uint64_t Transform::WorldVersion() const {
  // Read clean: a version is only ever handed out for a pose that has been computed.
  if (_dirty) Recompute();
  return _worldVersion;
}

void Transform::SetHasChanged(bool changed) {
  // MarkSubtree returns early on a dirty transform without setting _hasChanged. Clearing the flag
  // while still dirty would therefore hide the next change, so the pose is computed first.
  if (!changed && _dirty) Recompute();
  _hasChanged = changed;
}

void Transform::MarkChanged() { MarkSubtree(false); }

// A marked transform's subtree is already marked (a read cleans the ancestors first), so a
// second change before any read stops at once. Force is for a subtree whose root was replaced.
void Transform::MarkSubtree(bool force) {
  if (_dirty && !force) return;
  _dirty = true;
  _hasChanged = true;
  _worldVersion = NextWorldVersion();
  detail::NoteChanged(gameObject());
  // Force is not passed down: a child that is already dirty has a dirty subtree, and a clean one
  // is marked anyway.
  for (const auto& child : gameObject()->Children()) child->transform()->MarkSubtree(false);
}

// Copies only the local values, so the result in the world depends on this transform's own parent.
void Transform::CopyLocal(const Transform& other) {
  _localPosition = other._localPosition;
  _localRotation = other._localRotation;
  _localScale = other._localScale;
  MarkSubtree(true);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 direction = worldPosition - position();
  // Closer than about 0.00001 units there is no usable direction, so the rotation is left as it
  // is.
  if (direction.sqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Self multiplies on the right, turning about the object's own axes; otherwise the turn goes on
// the left of the world rotation, about the world's axes, and SetRotation converts the result to
// local.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

// Both cases end in SetPosition, which takes a world position, so the Self offset is turned into a
// world direction first.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetPosition(position() + TransformDirection(translation));
  else
    SetPosition(position() + translation);
}

}  // namespace engine
