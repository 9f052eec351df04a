/*
 * Passes the game modes' calls on to the parts wired in the scene: the model for positions and
 * mode, the marker and panel for display, a child component for touch. Of the state it hands out,
 * it stores only the four switches; the rest is read from those parts. A missing part is
 * tolerated: setters skip it, and getters answer false, Default or a zero vector.
 */
#include "src/views/targeting/ShotTargeter.h"

#include "engine/core/GameObject.h"
#include "src/views/targeting/ShotTargeterTouchInput.h"

namespace Talvik::Features::Targeting {

void ShotTargeter::Awake() { _touch = GetComponentInChildren<ShotTargeterTouchInput>(true); }

void ShotTargeter::Start() {
  // Going through the setters also switches off the marker and the panel, not just the flags. A
  // value set before Start is overwritten here.
  SetTargetingEnabled(false);
  SetDistancePanelsEnabled(false);
}

void ShotTargeter::OnEnable() {
  if (GreenHitDetector* detector = _greenHitDetector.get()) _greenToken = detector->GreenHitDetected.Add(this, [](bool) {});
}

void ShotTargeter::OnDisable() {
  if (GreenHitDetector* detector = _greenHitDetector.get()) detector->GreenHitDetected.Remove(_greenToken);
}

bool ShotTargeter::ShouldAdjustDistancePanelsForPinPosition() const {
  TargetDistancePanels* panels = _targetDistancePanels.get();
  return panels && panels->ShouldAdjustForPinPosition();
}

void ShotTargeter::SetShouldAdjustDistancePanelsForPinPosition(bool value) {
  if (TargetDistancePanels* panels = _targetDistancePanels.get()) panels->SetShouldAdjustForPinPosition(value);
}

void ShotTargeter::SetTargetingEnabled(bool value) {
  _targetingEnabled = value;
  // The marker keeps its own copy of the flag, so a change made directly on the marker does not
  // show in TargetingEnabled().
  if (ShotTarget* target = _shotTarget.get()) target->SetShotTargetingEnabled(value);
}

void ShotTargeter::SetDistancePanelsEnabled(bool value) {
  _distancePanelsEnabled = value;
  if (engine::RectTransform* ui = _shotTargetUI.get()) ui->gameObject()->SetActive(value);
  if (TargetDistancePanels* panels = _targetDistancePanels.get()) {
    if (value) panels->ShowPanelAnimated();
    else panels->HidePanelAnimated();
  }
}

ShotTargeterMode ShotTargeter::Mode() const {
  ShotTargeterModel* model = _model.get();
  return model ? model->Mode() : ShotTargeterMode::Default;
}

void ShotTargeter::SetMode(ShotTargeterMode mode) {
  if (ShotTargeterModel* model = _model.get()) model->SetMode(mode);
}

engine::Vector3 ShotTargeter::TargetPosition() const {
  ShotTargeterModel* model = _model.get();
  return model ? model->TargetPosition() : engine::Vector3();
}

engine::Vector3 ShotTargeter::PlayerPosition() const {
  ShotTargeterModel* model = _model.get();
  return model ? model->PlayerPosition() : engine::Vector3();
}

bool ShotTargeter::IsTouchEnabled() const {
  ShotTargeterTouchInput* touch = _touch.get();
  return touch && touch->IsTouchEnabled();
}

void ShotTargeter::SetIsTouchEnabled(bool value) {
  if (ShotTargeterTouchInput* touch = _touch.get()) touch->SetIsTouchEnabled(value);
}

// When the mode changes, listeners get OnValuesUpdated twice, first with the new mode and the old
// positions.
void ShotTargeter::SetModelPositionsAndMode(const engine::Vector3& player, const engine::Vector3& target,
                                            const engine::Vector3& pin, ShotTargeterMode mode) {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  // The mode first: a staged putt recomputes twice and is not projected onto the putting line.
  model->SetMode(mode);
  model->ResetPositions(player, target, pin);
}

engine::Vector3 ShotTargeter::UpdateTargetPosition(const engine::Vector3& target) {
  ShotTargeterModel* model = _model.get();
  // Without a model the caller gets its own position back and can carry on with it.
  if (!model) return target;
  model->SetTargetPosition(target);
  // Read back because the model may clamp, project or refuse the target. A NaN, for example,
  // returns the previous target.
  return model->TargetPosition();
}

void ShotTargeter::SetPlayerMovementActive(bool value) {
  if (value == _playerMovementActive) return;
  _playerMovementActive = value;
  // ShotTarget asks PlayerMovementActive() whenever the target moves, so a listener that moves the
  // target from here needs the flag to be current.
  _onPlayerMovementStateChanged.Raise(value);
}

void ShotTargeter::SetTeeBoxMovementActive(bool value) {
  if (value == _teeBoxMovementActive) return;
  _teeBoxMovementActive = value;
  // The model is told before the event goes out, so a listener that moves the player already gets
  // the model's tee-area step.
  if (ShotTargeterModel* model = _model.get()) model->SetIsActivelyMovingTeeBoxPosition(value);
  _onTeeBoxMovementStateChanged.Raise(value);
}

void ShotTargeter::SetTeeArea(const TeeBoxMarkers::TeeBoxMarkerPoints& area) {
  // The model reads the area in SetPlayerPosition while tee box movement is on, so the area should
  // be set before that switch.
  if (ShotTargeterModel* model = _model.get()) model->SetTeeArea(area);
}

}  // namespace Talvik::Features::Targeting
