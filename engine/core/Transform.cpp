#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::Lifecycle;

namespace {

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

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
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  if (newParent) {
    GameObject* parentObject = newParent->gameObject();
    owned->_parent = parentObject;
    owned->_scene = nullptr;
    parentObject->_children.push_back(std::move(owned));
  } else {
    owned->_parent = nullptr;
    owned->_scene = scene;
    scene->_roots.push_back(std::move(owned));
  }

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

  bool isActive = self->activeInHierarchy();
  bool isLive = Lifecycle::IsLive(*self);
  if (isLive && isActive && (!wasActive || !wasLive))
    Lifecycle::Activate(*self);
  else if (wasLive && wasActive && (!isActive || !isLive))
    Lifecycle::Deactivate(*self);
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  const auto& list = self->_parent ? self->_parent->_children : self->scene()->_roots;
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
  int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (current == target) return;
  auto owned = std::move(list[static_cast<std::size_t>(current)]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + target, std::move(owned));
}

void Transform::SetAsLastSibling() {
  GameObject* self = gameObject();
  const auto& list = self->_parent ? self->_parent->_children : self->scene()->_roots;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
  Transform* p = parent();
  _localPosition = p ? p->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
  Transform* p = parent();
  _localRotation = p ? Quaternion::Inverse(p->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return _localScale;
  return Vector3::Scale(p->lossyScale(), _localScale);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = _localRotation * Vector3::Scale(_localScale, p) + _localPosition;
  Transform* parentTransform = parent();
  return parentTransform ? parentTransform->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Transform* parentTransform = parent();
  Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(p) : p;
  Vector3 unrotated = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
  return Vector3(SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
                 SafeDivide(unrotated.z, _localScale.z));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 local = _localRotation * Vector3::Scale(_localScale, v);
  Transform* p = parent();
  return p ? p->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformVector(v) : v;
  Vector3 unrotated = Quaternion::Inverse(_localRotation) * inParent;
  return Vector3(SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
                 SafeDivide(unrotated.z, _localScale.z));
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 direction = worldPosition - position();
  if (direction.sqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self)
    _localRotation = _localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    _localRotation = _localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetPosition(position() + TransformDirection(translation));
  else
    SetPosition(position() + translation);
}

}  // namespace engine
