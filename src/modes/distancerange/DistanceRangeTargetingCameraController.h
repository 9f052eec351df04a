/*
 * Declares the camera that frames a distance-range shot. A caller activates it with the ball's
 * transform; after that the protected Update keeps the view in step with the target found in
 * Awake.
 */
#pragma once

#include "engine/core/Transform.h"
#include "src/views/cameras/CameraControllerBase.h"

namespace Talvik::GameModes::DistanceRange {

// Looks from behind the ball, on the flat ball-to-target line, towards the range's target (the
// object tagged "ShotTarget").
class DistanceRangeTargetingCameraController : public Features::Cameras::CameraControllerBase {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeTargetingCameraController")
 public:
  // Scene data.
  float _orbitRadius = 10;
  float _orbitHeight = 3;
  // Moved by UpdateCamera to one unit ahead of the camera at the camera's own height, which keeps
  // the view level.
  engine::Ref<engine::Transform> _lookAtTarget;

  std::optional<engine::Vector2> LandscapeScreenOffset() const override { return engine::Vector2(0, 0); }
  std::optional<engine::Vector2> PortraitScreenOffset() const override { return engine::Vector2(0, 0); }
  std::optional<float> LandscapeFOV() const override { return 35; }
  std::optional<float> PortraitFOV() const override { return 35; }
  bool EnvironmentalTransparencyEnabled() const override { return true; }
  bool ShouldDisplayOffsetApply() const override { return true; }

  using CameraControllerBase::ActivateCamera;
  // A null ball keeps the previous pivot and still activates the camera.
  void ActivateCamera(engine::Transform* ball);
  void UpdateCamera();
  engine::Transform* Target() const { return _target.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Stays null when Awake finds no tagged object; UpdateCamera then leaves the camera where it is.
  engine::Ref<engine::Transform> _target;
};

}  // namespace Talvik::GameModes::DistanceRange
