#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/input/GestureRecognizer.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::Targeting {

class ShotTargeter;

// A one-finger pan on the 3D view aims: across turns the target about the player, along moves
// it nearer or farther (more per pixel the farther it is). With the targeter's player movement
// on, the same drag moves the player in camera-relative directions instead.
class ShotTargeterTouchInput final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.ShotTargeterTouchInput")
 public:
  static constexpr float XAxisMultiplier = 5000;
  static constexpr float YAxisMultiplier = 30000;

  // Scene data.
  engine::Ref<ShotTargeterModel> _model;
  engine::Vector2 CameraTouchSensitivity{10, 5};
  engine::Vector2 CameraMouseSensitivity{5, 1};
  float _teeBoxSensitivityScale = 20;
  float minRadiusSensitivityScale = 0;
  float maxRadiusSensitivityScale = 250;
  float sensitivityPercentageFloor = 0.1f;

  bool IsTouchEnabled() const { return _isTouchEnabled; }
  void SetIsTouchEnabled(bool value);
  void UpdateTouchEnabled(bool enabled);
  void SetReferencePositions();
  void HandleTouchGestureDelta(float deltaX, float deltaY);
  void PlayerMovement(float deltaX, float deltaY);
  // The recognizer's state handler (public for tests that feed a recognizer by hand).
  void OnPanStateUpdated(Gesture::GestureRecognizer* recognizer);
  const std::shared_ptr<Gesture::PanGestureRecognizer>& PanGesture() const { return _panGesture; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void GestureStarted();
  void GestureExecuting();
  void GestureStopped();

  engine::Ref<Gesture::GestureController> _gestureController;
  std::shared_ptr<Gesture::PanGestureRecognizer> _panGesture;
  engine::Ref<ShotTargeter> _targeter;
  engine::Vector3 _position;
  engine::Vector3 _targetPosition;
  engine::Vector2 _previousPosition;
  bool _isTouchEnabled = false;
  engine::EventToken _stateToken;
};

}  // namespace Talvik::Features::Targeting
