/*
 * Places the aiming camera from a pivot on the ball, a target point and the terrain between them.
 * The work has two halves: UpdateDynamicsAt moves the pivot and works out the orbit height with a
 * physics cast, and PlaceFor turns that stored state into a camera position. The cast is repeated
 * when the ball moves or on request, while the placement runs each frame the virtual camera is
 * enabled. Callers therefore need the dynamics up to date before they place the camera.
 */
#include "src/views/cameras/TargetingCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Talvik::Features::Cameras {

using engine::Vector3;

namespace {
// A ball that moved less than this (squared metres) has not moved.
constexpr float MovedSqr = 1e-10f;

Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
  Vector3 d = to - from;
  d.y = 0;
  return d.normalized();
}
}  // namespace

void TargetingCameraController::Awake() {
  CameraControllerBase::Awake();
  _cameraTiltRotation = engine::Quaternion::AngleAxis(_cameraTiltAngle, Vector3::right());
  // Without a tagged object the target stays null, and UpdateCam leaves the camera where it is.
  if (engine::GameObject* target = engine::GameObject::FindWithTag("ShotTarget")) _target = target->transform();
}

void TargetingCameraController::ActivateCamera(engine::Transform* ball) {
  _ball = ball;
  if (ball) transform()->SetPosition(ball->position());
  // Places the camera before it is activated, so the view does not start from its old position.
  UpdateCam();
  ActivateCamera();
}

void TargetingCameraController::ActivateCamera() {
  CameraControllerBase::ActivateCamera();
  UpdateDynamics();
}

void TargetingCameraController::UpdateDynamics() {
  if (engine::Transform* ball = _ball.get()) UpdateDynamicsAt(ball->position());
  else UpdateDynamicsAt(transform()->position());
}

void TargetingCameraController::UpdateDynamicsAt(const Vector3& ballPosition) {
  transform()->SetPosition(ballPosition);
  _lastUpdatedBallPosition = ballPosition;
  // Built again here so that a tilt angle changed after Awake takes effect.
  _cameraTiltRotation = engine::Quaternion::AngleAxis(_cameraTiltAngle, Vector3::right());
  _currentOrbitHeight = _orbitHeight;
  engine::RaycastHit hit;
  const Vector3 pivot = transform()->position();
  // Drops a sphere as wide as the orbit from above the pivot, so rising ground near the ball
  // counts and not just the ground below it. A pivot at height 5 with a contact at 7 raises an
  // orbit height of 3 to 5. Contacts below the pivot are ignored, so the camera never sinks under
  // its base height.
  if (engine::Physics::SphereCast(pivot + Vector3(0, RaycastHeightOffset, 0), _orbitRadius, Vector3::down(), hit,
                                  engine::Mathf::Infinity, _terrainLayerMask.value) &&
      hit.point.y > pivot.y)
    _currentOrbitHeight += hit.point.y - pivot.y;
}

void TargetingCameraController::Update() {
  if (engine::VirtualCamera* cam = _cam.get(); cam && cam->enabled()) UpdateCam();
}

void TargetingCameraController::UpdateCam() {
  engine::Transform* target = _target.get();
  if (!target) return;
  engine::Transform* ball = _ball.get();
  // The comparison is with the position of the last cast, not of the last frame, so slow movement
  // adds up until it passes the threshold.
  if (ball && (ball->position() - _lastUpdatedBallPosition).sqrMagnitude() >= MovedSqr && _liveUpdatesEnabled)
    UpdateDynamics();
  PlaceFor(target->position());
}

void TargetingCameraController::PlaceFor(const Vector3& target) {
  engine::VirtualCamera* cam = _cam.get();
  if (!cam) return;
  const Vector3 pivot = transform()->position();
  const Vector3 d = FlatDirection(pivot, target);
  // Pivot at the origin, target at (0, 0, 100), radius 10 and height 3 give the camera (0, 3,
  // -10). The look-at point lies one unit ahead at the same height, (0, 3, -9), which keeps that
  // line level whatever the target's height.
  const Vector3 position = pivot - d * _orbitRadius + Vector3::up() * _currentOrbitHeight;
  cam->transform()->SetPosition(position);
  if (engine::Transform* look = _lookAtTarget.get()) look->SetPosition(position + d);
}

void TargetingCameraController::SetTargetPosition(const Vector3& position) {
  if (engine::Transform* target = _target.get()) target->SetPosition(position);
}

// Neither argument is stored: while the camera is enabled, the next Update places it for the
// tagged target again. With live updates off, the cast is repeated just for a ball that moved.
void TargetingCameraController::SetCameraPosition(engine::Transform* ball, const Vector3& target) {
  if (ball) transform()->SetPosition(ball->position());
  // Must be read before UpdateDynamicsAt, which overwrites the remembered position.
  const bool moved = ball && (ball->position() - _lastUpdatedBallPosition).sqrMagnitude() >= MovedSqr;
  if (ball && (moved || _liveUpdatesEnabled)) UpdateDynamicsAt(ball->position());
  PlaceFor(target);
}

engine::Quaternion TargetingCameraController::GetTargetLookAtRotation(const Vector3& direction) const {
  // The tilt is on the right of the product, so it turns about the view's own right axis and not
  // the world's.
  return engine::Quaternion::LookRotation(direction) * _cameraTiltRotation;
}

engine::Quaternion TargetingCameraController::GetBallLookAtRotation() const {
  engine::VirtualCamera* cam = _cam.get();
  engine::Transform* ball = _ball.get();
  if (!cam || !ball) return engine::Quaternion::identity();
  return engine::Quaternion::LookRotation(ball->position() - cam->transform()->position());
}

}  // namespace Talvik::Features::Cameras
