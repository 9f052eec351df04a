#pragma once

#include <memory>
#include <optional>

#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/views/cameras/CameraControllerBase.h"

namespace Talvik::Features::Cameras {

enum class ShotTrackingPhase { WaitingForDescent = 0, WaitingForBounce = 1, Grounded = 2 };

// The point the shot cameras watch: the ball in the air; once it has bounced, a point low over
// the ground under it, so the cameras do not bob with each bounce. Its own transform is the point.
class NonBouncingBallProxy final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Cameras.NonBouncingBallProxy")
 public:
  void StartTracking(engine::Transform* ball);
  ShotTrackingPhase Phase() const { return _currentPhase; }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> _ball;
  engine::Ref<Ball::GolfBall> _golfBall;
  engine::Vector3 _prevBallPosition;
  ShotTrackingPhase _currentPhase = ShotTrackingPhase::WaitingForDescent;
};

// Stands where its scene tracking target is and keeps the ball at the composer's screen offset.
class LookAtBallCameraController final : public CameraControllerBase {
  TALVIK_TYPE("Talvik.Features.Cameras.LookAtBallCameraController")
 public:
  // Scene data: the vantage point.
  engine::Ref<engine::Transform> _trackingTarget;

  std::optional<engine::Vector2> LandscapeScreenOffset() const override { return engine::Vector2(0, -0.14f); }
  std::optional<engine::Vector2> PortraitScreenOffset() const override { return engine::Vector2(0, 0.05f); }
  std::optional<float> LandscapeFOV() const override { return TypicalLandscapeFOV; }
  std::optional<float> PortraitFOV() const override { return TypicalPortraitFOV; }
  bool EnvironmentalTransparencyEnabled() const override { return true; }
  bool ShouldDisplayOffsetApply() const override { return true; }

  void ActivateCamera(engine::Transform* ball);
  using CameraControllerBase::ActivateCamera;
};

// Flies behind the ball, away from the target, keeping clear of the ground.
class FollowBallCameraController final : public CameraControllerBase {
  TALVIK_TYPE("Talvik.Features.Cameras.FollowBallCameraController")
 public:
  static constexpr float CameraDistanceBehindTarget = 5;
  static constexpr float FollowOffsetY = 2;
  static constexpr float FollowOffsetAngle = 2;  // degrees
  static constexpr float SoftMinDistanceToGround = 1;
  static constexpr float HardMinDistanceToGround = 0.2f;
  static constexpr float DampeningLerpValue = 50;
  float _transparencyDeactivationDelay = 1;

  std::optional<float> LandscapeFOV() const override { return TypicalLandscapeFOV; }
  std::optional<float> PortraitFOV() const override { return TypicalPortraitFOV; }
  bool EnvironmentalTransparencyEnabled() const override { return _environmentalTransparencyEnabled; }
  bool ShouldDisplayOffsetApply() const override { return true; }

  void ActivateCamera(engine::Transform* ball, const engine::Vector3& target, const ShotSim::SimulationResult& sim);
  using CameraControllerBase::ActivateCamera;
  const engine::Vector3& TargetOffset() const { return _targetCamFollowOffset; }
  const engine::Vector3& CurrentOffset() const { return _currentCamFollowOffset; }
  // One ground-clearance step (the per-frame work; public for tests).
  void UpdateGroundClearance(float dt);

 protected:
  void LateUpdate() override;

 private:
  engine::Routine TransparencyRoutine();

  engine::Vector3 _targetCamFollowOffset;
  engine::Vector3 _currentCamFollowOffset;
  engine::Ref<engine::Transform> _ball;
  bool _environmentalTransparencyEnabled = true;
};

// Waits beyond the pin looking back at a ball that will come to rest near it.
class AnticipationCameraController final : public CameraControllerBase {
  TALVIK_TYPE("Talvik.Features.Cameras.AnticipationCameraController")
 public:
  static constexpr float cameraPushBackDistance = 2;
  static constexpr float cameraElevation = 1.5f;
  static constexpr float cameraRotationAngle = 15;
  static constexpr float maxBallSpeed = 2;
  static constexpr float maxDistanceFromPinForPutts = 0.5f;
  static constexpr float maxDistanceFromPin = 3;

  bool EnvironmentalTransparencyEnabled() const override { return true; }
  bool ShouldDisplayOffsetApply() const override { return false; }

  void ActivateCamera(engine::Transform* ball, const engine::Vector3& pinPosition);
  using CameraControllerBase::ActivateCamera;
  static bool IsShotClose(const ShotSim::SimulationResult& simResult, const engine::Vector3& pinPosition);
  static float getMaxDistanceFromPin(const ShotSim::SimulationResult& simResult);
  static bool IsPositionNearPin(const engine::Vector3& ballPosition, const engine::Vector3& pinPosition,
                                float maxDistanceSqr);
  static bool IsBallSpeedReasonable(const ShotSim::SimulationSnapshot& currentSnapshot,
                                    const ShotSim::SimulationSnapshot& prevSnapshot);
};

// Runs the cameras of a played shot: the look-at-ball camera 0.2 s after the start; for flights
// longer than 4 s, at playback time 2 s, the follow-ball camera (or the anticipation camera for a
// shot that comes to rest near a given pin).
class ShotCamerasOrchestrator final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Cameras.ShotCamerasOrchestrator")
 public:
  static constexpr float LookAtBallDuration = 2;
  static constexpr float MinPostTransitionTime = 2;
  static constexpr float LookAtBallDelay = 0.2f;

  // Scene data.
  engine::Ref<NonBouncingBallProxy> _ballProxy;
  engine::Ref<LookAtBallCameraController> _lookAtBallCam;
  engine::Ref<FollowBallCameraController> _followBallCam;
  engine::Ref<AnticipationCameraController> _anticipationCam;

  void Activate(ShotSim::SimPlaybackEngine* playback, engine::Transform* ball, const engine::Vector3& targetPosition,
                std::optional<engine::Vector3> pinPosition = std::nullopt);
  bool IsPendingSwitchToLookAtCamera() const { return _isPendingSwitchToLookAtCamera; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine LookAtRoutine();

  engine::Ref<ShotSim::SimPlaybackEngine> _playback;
  engine::Vector3 _targetPosition;
  std::optional<engine::Vector3> _pinPosition;
  bool _hasSwitchedCameras = false;
  bool _isSwitchToFollowCamEnabled = false;
  bool _useAnticipationCamera = false;
  bool _isPendingSwitchToLookAtCamera = false;
};

}  // namespace Talvik::Features::Cameras
