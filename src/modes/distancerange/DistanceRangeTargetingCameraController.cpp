/*
 * Keeps the virtual camera behind the ball. ActivateCamera moves this object onto the ball, and
 * UpdateCamera uses that position as the pivot, recomputing the view each frame while the camera
 * is enabled.
 */
#include "src/modes/distancerange/DistanceRangeTargetingCameraController.h"

#include "engine/core/GameObject.h"

namespace Talvik::GameModes::DistanceRange {

using engine::Vector3;

namespace {
// A flat direction shorter than this has none.
constexpr float MinDirectionLength = 1e-5f;
}  // namespace

void DistanceRangeTargetingCameraController::Awake() {
  CameraControllerBase::Awake();
  if (engine::GameObject* target = engine::GameObject::FindWithTag("ShotTarget")) _target = target->transform();
}

void DistanceRangeTargetingCameraController::ActivateCamera(engine::Transform* ball) {
  if (ball) transform()->SetPosition(ball->position());
  UpdateCamera();
  ActivateCamera();
}

void DistanceRangeTargetingCameraController::Update() {
  if (engine::VirtualCamera* cam = _cam.get(); cam && cam->enabled()) UpdateCamera();
}

void DistanceRangeTargetingCameraController::UpdateCamera() {
  engine::Transform* target = _target.get();
  engine::VirtualCamera* cam = _cam.get();
  if (!target || !cam) return;
  const Vector3 pivot = transform()->position();
  Vector3 dir = target->position() - pivot;
  // Height is dropped before normalising, so a raised target changes neither the orbit distance
  // nor the tilt.
  dir.y = 0;
  const float length = dir.magnitude();
  dir = length > MinDirectionLength ? dir / length : Vector3::zero();
  // With radius 10, height 3, the pivot at the origin and a target at (0, 5, 150), the camera
  // stands at (0, 3, -10).
  const Vector3 position = pivot - dir * _orbitRadius + Vector3::up() * _orbitHeight;
  cam->transform()->SetPosition(position);
  if (engine::Transform* look = _lookAtTarget.get()) look->SetPosition(position + dir);
}

}  // namespace Talvik::GameModes::DistanceRange
