#include "src/views/cameras/ShotCameras.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::Cameras {

using engine::Vector3;

namespace {

// Removes the height before normalising, so a slope does not shorten the horizontal part. A purely
// vertical input has no flat direction, and ActivateCamera of the follow camera tests for that
// zero result.
Vector3 FlatDirection(Vector3 v) {
  v.y = 0;
  return v.normalized();
}

// Ground share of the proxy's height: it stays at a fifth of the ball's height over the ground.
constexpr float GroundedHeightShare = 0.2f;
// Below this angle between the shot and the camera's line the follow offset is turned a little,
// so the camera does not hide the ball behind itself.
constexpr float StraightShotAngle = 1.0f;

}  // namespace

// Ball proxy.

void NonBouncingBallProxy::StartTracking(engine::Transform* ball) {
  // A null ball stops the tracking: LateUpdate then returns early and the proxy stays where it
  // was. The phase restarts here, because a proxy left in Grounded by the last shot would press
  // the new flight down to the ground.
  _ball = ball;
  _golfBall = ball ? ball->GetComponent<Ball::GolfBall>() : nullptr;
  _currentPhase = ShotTrackingPhase::WaitingForDescent;
  if (ball) _prevBallPosition = ball->position();
}

// Reads the phase from the sign of the height change between two frames. The else-if allows one
// step per frame, so a fall must be seen before a rise can count as a bounce; the climb after the
// strike therefore changes nothing. Equal heights keep the phase.
void NonBouncingBallProxy::LateUpdate() {
  engine::Transform* ball = _ball.get();
  if (!ball) return;
  const Vector3 p = ball->position();
  const float dy = p.y - _prevBallPosition.y;
  if (_currentPhase == ShotTrackingPhase::WaitingForDescent && dy < 0) _currentPhase = ShotTrackingPhase::WaitingForBounce;
  else if (_currentPhase == ShotTrackingPhase::WaitingForBounce && dy > 0) _currentPhase = ShotTrackingPhase::Grounded;
  _prevBallPosition = p;
  engine::RaycastHit hit;
  // Without terrain under the ball this falls through to the plain copy at the end, so the proxy
  // still follows.
  if (_currentPhase == ShotTrackingPhase::Grounded && Shared::TerrainUtil::SamplePhysicsTerrain(p, hit)) {
    Ball::GolfBall* golfBall = _golfBall.get();
    // Leaves the proxy at its last place over the ground, so the view does not sink with a ball
    // that has dropped into the hole.
    if (golfBall && golfBall->IsInHole) return;
    // Scales the ball's offset from the ground point: a ball 1 m above the ground gives a proxy
    // 0.2 m above it, so a 0.5 m bounce moves the view by 0.1 m.
    transform()->SetPosition(hit.point + (p - hit.point) * GroundedHeightShare);
    return;
  }
  transform()->SetPosition(p);
}

// Look-at-ball camera.

void LookAtBallCameraController::ActivateCamera(engine::Transform* ball) {
  CameraControllerBase::ActivateCamera();
  engine::VirtualCamera* cam = _cam.get();
  if (!cam) return;
  cam->lookAt = ball;
  if (engine::Transform* vantage = _trackingTarget.get())
    cam->transform()->SetPositionAndRotation(vantage->position(), vantage->rotation());
}

// Follow-ball camera.

void FollowBallCameraController::ActivateCamera(engine::Transform* ball, const Vector3& target,
                                                const ShotSim::SimulationResult& sim) {
  CameraControllerBase::ActivateCamera();
  StartCoroutine(TransparencyRoutine());
  _ball = ball;
  // Points from the target to the ball, so adding it to the ball's position goes backwards. With
  // the ball at the origin and the target at (0, 0, 100) it is (0, 0, -1), and the offset before
  // the turn is (0, 2, -5).
  const Vector3 a = ball ? FlatDirection(ball->position() - target) : Vector3::zero();
  const Vector3 b = sim.Metrics ? FlatDirection(sim.Metrics->StopPosition - sim.Metrics->StartPosition) : Vector3::zero();
  // A missing ball or missing metrics, or two points on one vertical line, leave no angle to
  // measure. Such a shot is treated like a straight one and gets the turn.
  const bool degenerate = a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0;
  const float turn = degenerate || Vector3::Angle(a * -1.0f, b) < StraightShotAngle ? FollowOffsetAngle : 0.0f;
  const Vector3 offset = engine::Quaternion::AngleAxis(turn, Vector3::up()) *
                         Vector3(CameraDistanceBehindTarget * a.x, FollowOffsetY, CameraDistanceBehindTarget * a.z);
  // The target offset stays as the wanted shape for this activation, while the current one has its
  // height changed by UpdateGroundClearance. Both start equal, so the first frame has no leftover
  // height from an earlier shot.
  _targetCamFollowOffset = _currentCamFollowOffset = offset;
  engine::VirtualCamera* cam = _cam.get();
  if (!cam) return;
  if (engine::FollowBody* follow = cam->Follow()) follow->followOffset = offset;
  cam->follow = ball;
  cam->lookAt = ball;
  cam->ForceSnap();
}

engine::Routine FollowBallCameraController::TransparencyRoutine() {
  co_await engine::WaitForSeconds(_transparencyDeactivationDelay);
  // Another camera may have taken over during the wait. The dithering switch is global, so
  // changing it then would alter that camera's picture.
  if (CameraControllerBase::ActiveCamera() == this) {
    _environmentalTransparencyEnabled = false;
    Shared::ShaderGlobalsUtil::SetEnvironmentalDitheringEnabled(false);
  }
}

void FollowBallCameraController::LateUpdate() { UpdateGroundClearance(engine::Time::deltaTime()); }

// Works on the height of the follow offset, relative to the followed point, and leaves its
// horizontal part alone. The ground is sampled under the wanted camera point, not the eased one,
// so the result does not feed back into the next sample. Without terrain there the height keeps
// its current value.
void FollowBallCameraController::UpdateGroundClearance(float dt) {
  engine::VirtualCamera* cam = _cam.get();
  engine::FollowBody* follow = cam ? cam->Follow() : nullptr;
  engine::Transform* followed = cam ? cam->follow.get() : nullptr;
  if (!follow || !followed) return;
  const Vector3 p = followed->position();
  const Vector3 q = p + _targetCamFollowOffset;
  engine::RaycastHit hit;
  float desired = _currentCamFollowOffset.y;
  std::optional<float> hardLimit;
  if (Shared::TerrainUtil::SamplePhysicsTerrain(q, hit)) {
    const float g = hit.point.y;
    hardLimit = g + HardMinDistanceToGround - p.y;
    // Example: followed point at height 10, offset 2, ground at 11.5. The gap of 0.5 is under the
    // soft minimum of 1, so the wanted offset becomes 11.5 + 1 - 10 = 2.5, and the hard limit is
    // 1.7.
    desired = q.y - g < SoftMinDistanceToGround ? g + SoftMinDistanceToGround - p.y : _targetCamFollowOffset.y;
  }
  // The share is clamped to 1 so a long frame cannot overshoot. At 1/60 s it covers about 83
  // percent of the gap; from 0.02 s on it closes the gap in one step.
  _currentCamFollowOffset.y += (desired - _currentCamFollowOffset.y) * engine::Mathf::Clamp01(dt * DampeningLerpValue);
  // Applied after the easing and without damping, because the eased height may still lag under
  // steeply rising ground.
  if (hardLimit && *hardLimit > _currentCamFollowOffset.y) _currentCamFollowOffset.y = *hardLimit;
  follow->followOffset = _currentCamFollowOffset;
}

// Anticipation camera.

void AnticipationCameraController::ActivateCamera(engine::Transform* ball, const Vector3& pin) {
  CameraControllerBase::ActivateCamera();
  const Vector3 d = ball ? FlatDirection(pin - ball->position()) : Vector3::zero();
  // The direction runs from ball to pin, so the push goes past the pin and the camera faces back
  // over it. The turn about the vertical moves it off the ball's line and keeps its elevation.
  // Without a ball the offset is just the elevation above the pin.
  const Vector3 offset = engine::Quaternion::AngleAxis(cameraRotationAngle, Vector3::up()) *
                         Vector3(cameraPushBackDistance * d.x, cameraElevation, cameraPushBackDistance * d.z);
  engine::VirtualCamera* cam = _cam.get();
  if (!cam) return;
  cam->transform()->SetPosition(pin + offset);
  cam->lookAt = ball;
  cam->ForceSnap();
}

float AnticipationCameraController::getMaxDistanceFromPin(const ShotSim::SimulationResult& sim) {
  // A result without metrics counts as length 0 and so gets the tighter putt radius.
  const float total = sim.Metrics ? sim.Metrics->TotalDistance : 0.0f;
  return total < 50 ? maxDistanceFromPinForPutts : maxDistanceFromPin;
}

bool AnticipationCameraController::IsPositionNearPin(const Vector3& ball, const Vector3& pin, float maxDistanceSqr) {
  return (ball - pin).sqrMagnitude() <= maxDistanceSqr;
}

bool AnticipationCameraController::IsBallSpeedReasonable(const ShotSim::SimulationSnapshot& current,
                                                         const ShotSim::SimulationSnapshot& prev) {
  // Distances are compared squared, which saves the root: 0.03 m in 0.02 s is 1.5 m/s, and 2.25 is
  // within the limit of 4.
  const float dt = current.Time - prev.Time;
  // Equal times give an infinite or undefined speed, which never compares as reasonable.
  const float speedSqr = (current.Position - prev.Position).sqrMagnitude() / (dt * dt);
  return speedSqr <= maxBallSpeed * maxBallSpeed;
}

// Looks for one snapshot that is both near the pin and slow, so a ball that flies fast past the
// pin does not count. The loop starts at 1 because a speed needs the snapshot before it; a result
// with fewer than two snapshots is never close.
bool AnticipationCameraController::IsShotClose(const ShotSim::SimulationResult& sim, const Vector3& pin) {
  const float m = getMaxDistanceFromPin(sim);
  for (std::size_t i = 1; i < sim.Snapshots.size(); ++i)
    if (IsPositionNearPin(sim.Snapshots[i].Position, pin, m * m) &&
        IsBallSpeedReasonable(sim.Snapshots[i], sim.Snapshots[i - 1]))
      return true;
  return false;
}

// Orchestrator.

void ShotCamerasOrchestrator::Awake() {
  if (auto* c = _lookAtBallCam.get()) c->SetEnabled(false);
  if (auto* c = _followBallCam.get()) c->SetEnabled(false);
  if (auto* c = _anticipationCam.get()) c->SetEnabled(false);
}

void ShotCamerasOrchestrator::Start() {
  // The cameras and the proxy are built as children and live beside the orchestrator; they move
  // once every child has woken (moving them while the scene wakes would skip them).
  engine::Transform* self = transform();
  // The list is taken first, because reparenting a child changes the indexes that GetChild uses.
  std::vector<engine::Transform*> children;
  for (int i = 0; i < self->childCount(); ++i) children.push_back(self->GetChild(i));
  for (engine::Transform* child : children) child->SetParent(self->parent());
}

void ShotCamerasOrchestrator::Activate(ShotSim::SimPlaybackEngine* playback, engine::Transform* ball,
                                       const Vector3& target, std::optional<Vector3> pin) {
  SetEnabled(true);
  _playback = playback;
  _targetPosition = target;
  _pinPosition = pin;
  _hasSwitchedCameras = false;
  const ShotSim::SimulationResult* sim = playback ? playback->Sim().get() : nullptr;
  // The flight must outlast the look-at period and still leave time for the second camera. With
  // both at 2 s, a flight of exactly 4 s stays on the look-at camera.
  _isSwitchToFollowCamEnabled = sim && sim->Duration > LookAtBallDuration + MinPostTransitionTime;
  _useAnticipationCamera = pin && sim && AnticipationCameraController::IsShotClose(*sim, *pin);
  if (auto* proxy = _ballProxy.get()) proxy->StartTracking(ball);
  StartCoroutine(LookAtRoutine());
}

engine::Routine ShotCamerasOrchestrator::LookAtRoutine() {
  // Covers the delay in which no camera is on yet. Without this flag Update would take the shot
  // for finished and turn the orchestrator off before the switch.
  _isPendingSwitchToLookAtCamera = true;
  co_await engine::WaitForSeconds(LookAtBallDelay);
  auto* proxy = _ballProxy.get();
  if (auto* cam = _lookAtBallCam.get()) cam->ActivateCamera(proxy ? proxy->transform() : nullptr);
  _isPendingSwitchToLookAtCamera = false;
}

void ShotCamerasOrchestrator::Update() {
  auto enabled = [](auto& ref) { return ref && ref->enabled(); };
  if (!_isPendingSwitchToLookAtCamera && !enabled(_lookAtBallCam) && !enabled(_followBallCam) &&
      !enabled(_anticipationCam)) {
    SetEnabled(false);
    return;
  }
  ShotSim::SimPlaybackEngine* playback = _playback.get();
  // Returning here keeps the orchestrator enabled, so a short flight is watched until its cameras
  // are turned off elsewhere and the check above ends the work.
  if (!_isSwitchToFollowCamEnabled || _hasSwitchedCameras || !playback ||
      playback->CurrentTime() < LookAtBallDuration)
    return;
  _hasSwitchedCameras = true;
  auto* proxy = _ballProxy.get();
  engine::Transform* watched = proxy ? proxy->transform() : nullptr;
  if (_useAnticipationCamera && _pinPosition) {
    if (auto* cam = _anticipationCam.get()) cam->ActivateCamera(watched, *_pinPosition);
  } else if (auto* cam = _followBallCam.get()) {
    if (playback->Sim()) cam->ActivateCamera(watched, _targetPosition, *playback->Sim());
  }
  SetEnabled(false);
}

}  // namespace Talvik::Features::Cameras
