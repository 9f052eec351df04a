/*
 * Turns touch or mouse input into movement of a pan target, a top-down toggle and a field of view.
 * Update uses touch alone when a touchscreen is present, otherwise the mouse. Dragging projects
 * the pointer onto the ground and shifts the target by the difference from the point first
 * grabbed. Zoom and top-down changes are only stored and raised as events here; applying them is
 * left to the listeners.
 */
#include "src/clubtrack/CameraControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touches.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "src/clubtrack/CameraSceneControl.h"

namespace Talvik::GameModes::ClubTrack {

void CameraControls::Awake() {
  // Sets the starting value without raising the event, so a listener that needs it must read
  // fieldOfView().
  _fieldOfView = _cameraDefaultFOV;
  _mainCamera = engine::Camera::main();
  _sceneControl = GetComponent<CameraSceneControl>();
}

void CameraControls::OnEnable() { engine::Touches::EnableTracking(); }
void CameraControls::OnDisable() { engine::Touches::DisableTracking(); }

void CameraControls::ResetFOV() {
  _fieldOfView = _cameraDefaultFOV;
  OnFieldOfViewChanged.Raise(_fieldOfView);
}

void CameraControls::ZoomCamera(float offset, float speed) {
  if (offset == 0) return;
  // A positive offset narrows the view, which zooms in: one wheel step at speed 2 takes 60 to 58.
  // The bounds hold it within 10 to 80 by default, and the event is raised even when the value is
  // already at a bound.
  _fieldOfView = std::clamp(_fieldOfView - offset * speed, _zoomBounds.x, _zoomBounds.y);
  OnFieldOfViewChanged.Raise(_fieldOfView);
}

void CameraControls::Update() {
  // The component has no web-player build; the platform check is the touchscreen alone.
  if (engine::InputDevices::touchscreenPresent()) {
    HandleTouch();
  } else {
    HandleMouseDrag();
    HandleMouseWheel();
  }
}

void CameraControls::HandleTouch() {
  const auto& touches = engine::Touches::activeTouches();
  if (touches.size() == 2) {
    Pinch();
  } else if (touches.size() == 1) {
    SingleTouch();
  } else {
    // Any count other than one or two ends the pinch, so the next two-finger frame records new
    // positions before it zooms.
    _wasZoomingLastFrame = false;
  }
}

bool CameraControls::GroundPoint(engine::Vector2 screen, engine::Vector3& hit) const {
  engine::Camera* camera = _mainCamera.get();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0));
  const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  float enter = 0;
  // A ray that misses the plane, or meets it at no positive distance, gives no point and leaves
  // hit unchanged.
  if (!ground.Raycast(ray, enter) || !(enter > 0)) return false;
  hit = ray.GetPoint(enter);
  return true;
}

// Moves the target opposite to the pointer's ground travel: grabbed at x = 2 and now over x = 1,
// the target shifts by +1 in x. Without a target or a ground point nothing moves.
void CameraControls::DragTo(engine::Vector2 screen) {
  engine::Transform* target = _cameraTarget.get();
  if (!target || !GroundPoint(screen, _dragCurrentPosition)) return;
  // The start point is kept: the camera rides on the target, so the grabbed point stays put.
  _newPosition = target->position() + _dragStartPosition - _dragCurrentPosition;
  target->SetPosition(_newPosition);
}

void CameraControls::SingleTouch() {
  if (!_cameraTarget.get()) return;
  const engine::Touch& touch = engine::Touches::activeTouches()[0];
  if (touch.phase == engine::TouchPhase::Began) {
    const float now = engine::Time::time();
    // The time runs from one touch start to the next: starts at 1.0 and 1.3 s are within the
    // default 0.35 and flip the view.
    if (now - _doubleClickTimeBasis <= _doubleClickThreshold) {
      _viewingTopdown = !_viewingTopdown;
      OnViewTopdownChanged.Raise(_viewingTopdown);
    }
    engine::Vector3 hit;
    // When the touch misses the ground, the previous start point stays in use.
    if (GroundPoint(touch.position, hit)) _dragStartPosition = hit;
    _doubleClickTimeBasis = now;
  } else if (touch.phase == engine::TouchPhase::Moved) {
    DragTo(touch.position);
  }
}

void CameraControls::Pinch() {
  const auto& touches = engine::Touches::activeTouches();
  const engine::Vector2 a = touches[0].position, b = touches[1].position;
  // The first two-finger frame only records positions, as there is no earlier spread to compare
  // with.
  if (_wasZoomingLastFrame) {
    engine::Log::Info("Zoom");
    CameraSceneControl* control = _sceneControl.get();
    if (control && control->CanZoom()) {
      const float now = engine::Vector2::Distance(a, b);
      const float before = engine::Vector2::Distance(_lastZoomPositions[0], _lastZoomPositions[1]);
      // Spreading the fingers gives a positive offset and zooms in: from 100 to 120 apart at speed
      // 0.1 narrows the view by 2 degrees.
      ZoomCamera(now - before, _zoomSpeedTouch);
      _lastZoomPositions[0] = a;
      _lastZoomPositions[1] = b;
    }
  } else {
    _lastZoomPositions[0] = a;
    _lastZoomPositions[1] = b;
    _wasZoomingLastFrame = true;
  }
}

void CameraControls::HandleMouseDrag() {
  if (!_cameraTarget.get()) return;
  const engine::Vector2 position = engine::Mouse::position();
  // The press frame only sets the grab point; the target moves on later frames while the button is
  // held.
  if (engine::Mouse::GetButtonDown(engine::Mouse::Left)) {
    engine::Vector3 hit;
    if (GroundPoint(position, hit)) _dragStartPosition = hit;
  } else if (engine::Mouse::GetButton(engine::Mouse::Left)) {
    DragTo(position);
  }
}

void CameraControls::HandleMouseWheel() {
  CameraSceneControl* control = _sceneControl.get();
  const float delta = engine::Mouse::scrollDelta().y;
  if (control && control->CanZoom() && delta != 0) ZoomCamera(delta, _mouseZoomSpeed);
}

}  // namespace Talvik::GameModes::ClubTrack
