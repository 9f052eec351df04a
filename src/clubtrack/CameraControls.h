#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

class CameraSceneControl;

// Touch and mouse on the club-track scene's main camera: drags the pan target over the ground,
// flips the top-down view on a double tap, zooms the field of view by pinch or wheel.
class CameraControls : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.CameraControls")
 public:
  float _cameraDefaultFOV = 60;
  // One wheel notch (one step of the scroll delta) is two degrees of field of view.
  float _mouseZoomSpeed = 2;
  float _zoomSpeedTouch = 0.1f;
  engine::Vector2 _zoomBounds{10, 80};
  float _doubleClickThreshold = 0.35f;

  engine::Event<bool> OnViewTopdownChanged;
  engine::Event<float> OnFieldOfViewChanged;

  engine::Transform* CameraTarget() const { return _cameraTarget.get(); }
  void SetCameraTarget(engine::Transform* target) { _cameraTarget = target; }
  float fieldOfView() const { return _fieldOfView; }
  bool viewingTopdown() const { return _viewingTopdown; }

  void ResetFOV();
  void ZoomCamera(float offset, float speed);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleTouch();
  void SingleTouch();
  void Pinch();
  void HandleMouseDrag();
  void HandleMouseWheel();
  // The ground hit of a screen point: the plane y = 0, in front of the camera.
  bool GroundPoint(engine::Vector2 screen, engine::Vector3& hit) const;
  void DragTo(engine::Vector2 screen);

  float _fieldOfView = 60;
  bool _viewingTopdown = false;
  float _doubleClickTimeBasis = 0;
  engine::Vector3 _dragStartPosition, _dragCurrentPosition, _newPosition;
  engine::Vector2 _lastZoomPositions[2];
  bool _wasZoomingLastFrame = false;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<CameraSceneControl> _sceneControl;
  engine::Ref<engine::Transform> _cameraTarget;
};

}  // namespace Talvik::GameModes::ClubTrack
