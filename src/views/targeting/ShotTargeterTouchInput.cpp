/*
 * Turns one pan gesture into steps of the aim target or of the player. The recognizer made in
 * Awake reports its states to OnPanStateUpdated, which hands them to a start, step or stop method.
 * Each step first rereads player and target from the targeter's model, so the positions the model
 * actually stored are the base of the next step. The targeter's movement flags then decide whether
 * the target swings and slides about the player or the player itself moves.
 */
#include "src/views/targeting/ShotTargeterTouchInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/shared/util/TerrainUtil.h"
#include "src/views/targeting/ShotTargeter.h"

namespace Talvik::Features::Targeting {

using engine::Vector2;
using engine::Vector3;
using Gesture::GestureRecognizerState;

namespace {
// Steps shorter than this (after sensitivity, in pixels) wait until the drag adds up.
constexpr float MinStep = 1.0f;
// A player step may not end nearer the target than this.
constexpr float MinPlayerToTarget = 1.0f;
}  // namespace

void ShotTargeterTouchInput::Awake() {
  _gestureController = GetComponent<Gesture::GestureController>();
  _targeter = GetComponentInParent<ShotTargeter>();
  _panGesture = std::make_shared<Gesture::PanGestureRecognizer>();
  if (Gesture::GestureController* controller = _gestureController.get()) controller->AddGesture(_panGesture);
}

// Needs Awake to have made _panGesture, which is used unchecked here and in OnDisable.
void ShotTargeterTouchInput::OnEnable() {
  _stateToken = _panGesture->StateUpdated.Add(this, [this](Gesture::GestureRecognizer* r) { OnPanStateUpdated(r); });
}

void ShotTargeterTouchInput::OnDisable() { _panGesture->StateUpdated.Remove(_stateToken); }

// Stores the lasting choice and applies it. UpdateTouchEnabled called on its own switches the
// controller but leaves IsTouchEnabled as it was.
void ShotTargeterTouchInput::SetIsTouchEnabled(bool value) {
  _isTouchEnabled = value;
  UpdateTouchEnabled(value);
}

void ShotTargeterTouchInput::UpdateTouchEnabled(bool enabled) {
  if (Gesture::GestureController* controller = _gestureController.get()) controller->SetEnabled(enabled);
  // A drag of the player goes on: only the aim ends.
  if (!enabled)
    if (ShotTargeterModel* model = _model.get()) model->SetIsActivelyTargeting(false);
}

void ShotTargeterTouchInput::OnPanStateUpdated(Gesture::GestureRecognizer* recognizer) {
  if (!recognizer) return;
  switch (recognizer->State()) {
    case GestureRecognizerState::Began: GestureStarted(); break;
    case GestureRecognizerState::Executing: GestureExecuting(); break;
    case GestureRecognizerState::Ended: GestureStopped(); break;
    default: break;
  }
}

void ShotTargeterTouchInput::SetReferencePositions() {
  ShotTargeter* targeter = _targeter.get();
  ShotTargeterModel* model = targeter ? targeter->Model() : nullptr;
  if (!model) return;
  _position = model->PlayerPosition();
  _targetPosition = model->TargetPosition();
}

void ShotTargeterTouchInput::GestureStarted() {
  ShotTargeterModel* model = _model.get();
  if (model) model->SetIsActivelyTargeting(true);
  // Read before the target may jump to the pin below; GestureExecuting reads both positions again
  // before a step uses them.
  SetReferencePositions();
  _previousPosition = _panGesture->CurrentPosition;
  ShotTargeter* targeter = _targeter.get();
  if (model && targeter && targeter->PlayerMovementActive()) {
    model->SetIsActivelyMovingPlayer(true);
    // The player is dragged towards a target at the flag.
    if (!targeter->TeeBoxMovementActive()) model->SetTargetPosition(model->PinPosition());
  }
}

void ShotTargeterTouchInput::GestureExecuting() {
  const Vector2 s = _panGesture->Source() == Gesture::GestureSource::Mouse ? CameraMouseSensitivity : CameraTouchSensitivity;
  const Vector2 current = _panGesture->CurrentPosition;
  const float deltaX = (current.x - _previousPosition.x) * s.x;
  const float deltaY = (current.y - _previousPosition.y) * s.y;
  // Returning before _previousPosition is updated keeps the distance for the next call. With a
  // sensitivity of 1, a 1 pixel move gives exactly 1 and waits; a second pixel makes it 2 and the
  // step is applied.
  if (std::sqrt(deltaX * deltaX + deltaY * deltaY) <= MinStep) return;  // small moves add up
  SetReferencePositions();
  _previousPosition = current;
  HandleTouchGestureDelta(deltaX, deltaY);
}

void ShotTargeterTouchInput::GestureStopped() {
  if (ShotTargeterModel* model = _model.get()) model->EndAllMovement();
  _previousPosition = Vector2(0, 0);
}

void ShotTargeterTouchInput::HandleTouchGestureDelta(float deltaX, float deltaY) {
  ShotTargeter* targeter = _targeter.get();
  if (targeter && targeter->PlayerMovementActive()) {
    PlayerMovement(deltaX, deltaY);
    return;
  }
  // The platform may report no density (the engine's fallback applies) or, before its first
  // layout, no screen size: such a step is dropped.
  const float dpi = engine::Screen::EffectiveDpi();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (!(dpi > 0) || !(width > 0) || !(height > 0)) return;
  // With a scaled deltaX of 100, a density of 400 and a width of 1000 the angle is 100 / 400000 *
  // 5000 = 1.25.
  const float angle = deltaX / (dpi * width) * XAxisMultiplier;
  const float d = std::hypot(_targetPosition.x - _position.x, _targetPosition.z - _position.z);
  // The factor runs from 0.1 at 1 m to 2 at 300 m. With a scaled deltaY of 50, a density of 400
  // and a height of 2000 the raw step is 1.875, which moves a target 300 m away by 3.75 m.
  const float k = Shared::FloatExtensions::FitClamped(d, 1, 300, 0.1f, 2);
  Vector3 u = _targetPosition - _position;
  u.y = 0;
  u = engine::Quaternion::AngleAxis(angle, Vector3::up()) * u.normalized();
  const float distance = std::max(d + k * deltaY / (dpi * height) * YAxisMultiplier, 1.0f);
  const Vector3 q = _position + u * distance;
  if (!std::isfinite(q.x) || !std::isfinite(q.z)) return;
  engine::RaycastHit hit;
  // The point q still has the player's height, so the ground point comes from the terrain sample.
  // A miss drops the step and leaves the target where it was.
  if (!Shared::TerrainUtil::SampleTerrainType(q, hit)) return;
  _targetPosition = hit.point;
  if (targeter) _targetPosition = targeter->UpdateTargetPosition(hit.point);
}

void ShotTargeterTouchInput::PlayerMovement(float deltaX, float deltaY) {
  ShotTargeter* targeter = _targeter.get();
  ShotTargeterModel* model = _model.get();
  engine::Camera* camera = engine::Camera::main();
  if (!targeter || !model || !camera) return;
  float f = 1;
  if (targeter->TeeBoxMovementActive()) {
    deltaX /= _teeBoxSensitivityScale;
    deltaY /= _teeBoxSensitivityScale;
  } else {
    // Sideways steps shrink as the player nears the target, where the same step would turn the aim
    // line much further. With the default scene values a distance of 125 m gives t = 0.5 and f =
    // 0.1 + 0.9 * 0.5 = 0.55; from 250 m on f stays 1. Forward steps are not scaled by f.
    const float r = Vector3::Distance(model->PlayerPosition(), model->TargetPosition());
    if (r < maxRadiusSensitivityScale) {
      const float span = maxRadiusSensitivityScale - minRadiusSensitivityScale;
      const float t = span == 0 ? 0.0f : std::clamp((r - minRadiusSensitivityScale) / span, 0.0f, 1.0f);
      f = sensitivityPercentageFloor + (1 - sensitivityPercentageFloor) * t;
    }
  }
  const float dt = engine::Time::deltaTime();
  engine::Transform* view = camera->transform();
  const Vector3 p = model->PlayerPosition() + view->right() * (f * deltaX * dt) + view->forward() * (deltaY * dt);
  // Measured on the ground plane only, since the camera's forward direction can add height to p. A
  // step that ends too near is dropped whole, not shortened.
  if (std::hypot(p.x - _targetPosition.x, p.z - _targetPosition.z) < MinPlayerToTarget) return;
  model->SetPlayerPosition(p);
}

}  // namespace Talvik::Features::Targeting
