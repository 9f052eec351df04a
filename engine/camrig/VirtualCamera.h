#pragma once

// Virtual cameras of the camera rig: each is a pose the output camera can film. A controller
// (game code) owns one, writes its transform or its targets, and raises it with Prioritize();
// the CameraBrain on the output camera films the live one (see CameraBrain.h).
//
//     auto* vcam = go->AddComponent<engine::VirtualCamera>();
//     vcam->lens.fieldOfView = 35;
//     vcam->SetAim<engine::RotationComposer>().screenPosition = {0, -0.14f};
//     vcam->lookAt = ballTransform;
//     vcam->Prioritize();                 // the brain blends to it on its next update
//
// A pose is made in two stages each frame, on the rig's frame phase (after every LateUpdate):
// the body places the camera (none: the object's own transform, written by code; FollowBody: a
// world offset from `follow`, damped; GroupFramingBody: fits a group of transforms into the
// view), the aim turns it (none: the transform's rotation; RotationComposer: turns towards
// `lookAt` so that it sits at a screen position, damped). The result is written back onto the
// object's transform, so code that reads the camera's transform sees what is filmed.
// ForceSnap() computes the pose at once without damping. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;
class VirtualCamera;

// What a virtual camera films: the output camera takes it whole (or a blend of two).
struct CameraState {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // Pose and lens blended from a to b by t in [0, 1].
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

struct LensSettings {
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
};

// The share of a step towards a goal after `dt` seconds for a damping time (about 99 % of the way
// after `damping` seconds); 1 without damping.
float DampingFactor(float damping, float dt);

class CameraBody {
 public:
  virtual ~CameraBody() = default;
  virtual void Place(VirtualCamera& camera, CameraState& state, float dt, bool snap) = 0;
};

class CameraAim {
 public:
  virtual ~CameraAim() = default;
  virtual void Aim(VirtualCamera& camera, CameraState& state, float aspect, float dt, bool snap) = 0;
};

// Stands at `follow` + `followOffset` (world axes).
class FollowBody final : public CameraBody {
 public:
  Vector3 followOffset;
  float damping = 0.3f;  // seconds
  void Place(VirtualCamera& camera, CameraState& state, float dt, bool snap) override;
};

// Looks at the centre of its members' bounding sphere and fits it into the view: by field of
// view (the camera stays where code put it) or by distance (it moves along its view line).
class GroupFramingBody final : public CameraBody {
 public:
  enum class Fit { FieldOfView, Distance };
  std::vector<Ref<Transform>> members;
  Vector2 centerOffset;      // where the centre sits, as RotationComposer::screenPosition
  float framingSize = 0.8f;  // share of the view height the group fills
  Fit fit = Fit::FieldOfView;
  float minFieldOfView = 5, maxFieldOfView = 100;
  void Place(VirtualCamera& camera, CameraState& state, float dt, bool snap) override;
};

// Turns towards `lookAt` so that it appears at `screenPosition`: fractions of the view from its
// centre, x to the right, y downwards (0.5 is an edge).
class RotationComposer final : public CameraAim {
 public:
  Vector2 screenPosition;
  float damping = 0.2f;  // seconds
  void Aim(VirtualCamera& camera, CameraState& state, float aspect, float dt, bool snap) override;
  // The rotation that puts `target` at the screen position seen from `eye`.
  static Quaternion Compose(const Vector3& eye, const Vector3& target, const Vector2& screenPosition,
                            float fieldOfView, float aspect);
};

class VirtualCamera : public Behaviour {
  TALVIK_TYPE("engine.VirtualCamera")
  TALVIK_REGISTERED(VirtualCamera)
 public:
  int priority = 0;
  LensSettings lens;
  Ref<Transform> follow;
  Ref<Transform> lookAt;

  // Above every other virtual camera; among equal priorities the one raised (or enabled) last wins.
  void Prioritize();
  // Activation order for ties: larger is more recent.
  unsigned long long ActivationStamp() const { return _stamp; }

  template <class T>
  T& SetBody() {
    auto stage = std::make_unique<T>();
    T& ref = *stage;
    _body = std::move(stage);
    return ref;
  }
  template <class T>
  T& SetAim() {
    auto stage = std::make_unique<T>();
    T& ref = *stage;
    _aim = std::move(stage);
    return ref;
  }
  void ClearBody() { _body.reset(); }
  void ClearAim() { _aim.reset(); }
  CameraBody* Body() const { return _body.get(); }
  CameraAim* AimStage() const { return _aim.get(); }
  // The stages by kind; none when the stage holds something else.
  FollowBody* Follow() const { return dynamic_cast<FollowBody*>(_body.get()); }
  GroupFramingBody* GroupFraming() const { return dynamic_cast<GroupFramingBody*>(_body.get()); }
  RotationComposer* Composer() const { return dynamic_cast<RotationComposer*>(_aim.get()); }
  bool HasComposer() const { return Composer() != nullptr; }

  // Computes the pose now, without damping (for the output camera's aspect when given, else the
  // last one seen).
  void ForceSnap(float aspect = 0);
  // One rig step: places and aims the camera and writes the pose onto the transform. `aspect` is
  // the output camera's. Called by the brain.
  void UpdateCameraState(float dt, float aspect);
  const CameraState& State() const { return _state; }

 protected:
  void OnEnable() override;

 private:
  std::unique_ptr<CameraBody> _body;
  std::unique_ptr<CameraAim> _aim;
  CameraState _state;
  float _lastAspect = 16.0f / 9.0f;
  bool _hasState = false;  // false until the first update: the first one is not damped
  unsigned long long _stamp = 0;
};

}  // namespace engine
