#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object in its parent's space. Children and
// sibling order are those of the owning game objects (one source of truth).
class Transform final : public Component {
  TALVIK_TYPE("UnityEngine.Transform")
 public:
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
  void SetLocalPosition(const Vector3& p) { _localPosition = p; }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) { _localScale = s; }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { _localRotation = Quaternion::Euler(e); }

  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  enum class Space { World, Self };
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);

 private:
  Vector3 _localPosition = Vector3::zero();
  Quaternion _localRotation = Quaternion::identity();
  Vector3 _localScale = Vector3::one();
};

}  // namespace engine
