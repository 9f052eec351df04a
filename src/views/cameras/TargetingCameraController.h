#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "src/views/cameras/CameraControllerBase.h"

namespace Talvik::Features::Cameras {

// While the player aims: the pivot (this object) sits on the ball and the virtual camera on a
// circle around it, behind the ball on the flat ball-to-target line, raised where the terrain
// around the ball rises. The target is the object tagged "ShotTarget".
class TargetingCameraController : public CameraControllerBase {
  TALVIK_TYPE("Talvik.Features.Cameras.TargetingCameraController")
 public:
  static constexpr float RaycastHeightOffset = 10;

  // Scene data.
  float _orbitRadius = 10;
  float _orbitHeight = 3;
  float _cameraTiltAngle = 0;
  engine::LayerMask _terrainLayerMask;
  bool _liveUpdatesEnabled = true;
  engine::Ref<engine::Transform> _lookAtTarget;

  std::optional<engine::Vector2> LandscapeScreenOffset() const override { return engine::Vector2(0, -0.14f); }
  std::optional<engine::Vector2> PortraitScreenOffset() const override { return engine::Vector2(0, 0.05f); }
  std::optional<float> LandscapeFOV() const override { return TypicalLandscapeFOV; }
  std::optional<float> PortraitFOV() const override { return TypicalPortraitFOV; }
  bool EnvironmentalTransparencyEnabled() const override { return true; }
  bool ShouldDisplayOffsetApply() const override { return true; }

  void ActivateCamera(engine::Transform* ball);
  void ActivateCamera() override;
  void SetTargetPosition(const engine::Vector3& position);
  void SetCameraPosition(engine::Transform* ball, const engine::Vector3& target);
  engine::Quaternion GetTargetLookAtRotation(const engine::Vector3& direction) const;
  engine::Quaternion GetBallLookAtRotation() const;

  engine::Transform* Ball() const { return _ball.get(); }
  float CurrentOrbitHeight() const { return _currentOrbitHeight; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateDynamics();
  void UpdateDynamicsAt(const engine::Vector3& ballPosition);
  void UpdateCam();
  void PlaceFor(const engine::Vector3& target);

  engine::Ref<engine::Transform> _ball;
  engine::Quaternion _cameraTiltRotation = engine::Quaternion::identity();
  float _currentOrbitHeight = 0;
  engine::Ref<engine::Transform> _target;
  engine::Vector3 _lastUpdatedBallPosition;
};

}  // namespace Talvik::Features::Cameras
