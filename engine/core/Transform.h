#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object in its parent's space. Children and
// sibling order are those of the owning game objects (one source of truth).
//
// The world pose (matrix, position, rotation, lossy scale) is cached. A change of a local
// value, of the parent or of the sibling order marks the transform and its subtree; world
// reads recompute only the marked transforms on the way up to the first clean ancestor.
// A derived transform (the UI's rect transform) can take the Transform's place as an
// object's first component: add it with GameObject::AddComponent.
class Transform : public Component {
  TALVIK_TYPE("UnityEngine.Transform")
 public:
  Transform();

  Transform* parent() const;
  // Keeps the world pose by default, as the original did.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view nameOrPath) const;
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkChanged();
  }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) {
    _localRotation = q;
    MarkChanged();
  }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkChanged();
  }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = q;
    MarkChanged();
  }

  Vector3 position() const { return World().position; }
  void SetPosition(const Vector3& position);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const { return World().lossyScale; }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  const Matrix4x4& localToWorldMatrix() const { return World().localToWorld; }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const;

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  enum class Space { World, Self };
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);

  // Changes (strictly increases, from one counter shared by every transform) whenever the
  // world pose may have changed: own local values, any ancestor's, reparenting, sibling order.
  // Devices keep the last value they pushed and push again only when it differs.
  std::uint64_t WorldVersion() const;
  // The newest value of that counter, which GameObject::StateVersion shares: a reader that sees
  // the value it kept from last time knows no pose, layer or active state changed since.
  static std::uint64_t LatestStateVersion();
  // Set on every change of the world pose; whoever reads it clears it.
  bool hasChanged() const { return _hasChanged; }
  void SetHasChanged(bool changed);

 protected:
  // Marks this transform and its subtree: their world poses are recomputed on the next read.
  void MarkChanged();

 private:
  friend class GameObject;
  friend class Resources;
  struct WorldPose {
    Matrix4x4 localToWorld;
    Quaternion rotation;
    Vector3 position;
    Vector3 lossyScale;
  };
  const WorldPose& World() const {
    if (_dirty) Recompute();
    return _world;
  }
  void Recompute() const;
  void MarkSubtree(bool force);
  // Takes over another transform's local values (a derived transform replacing it).
  void CopyLocal(const Transform& other);

  Vector3 _localPosition = Vector3::zero();
  Quaternion _localRotation = Quaternion::identity();
  Vector3 _localScale = Vector3::one();
  mutable WorldPose _world;
  std::uint64_t _worldVersion = 0;
  mutable bool _dirty = true;  // when set, every descendant is set too
  bool _hasChanged = true;
};

}  // namespace engine
