/*
 * Turns the aim model's events into global shader values for the ground marker. A reset or a new
 * target goes through SetTargetPosition, which derives the distance scales and places the marker;
 * a change of targeting state only sets a goal for Update to ease towards. The size is written by
 * Update while the easing runs and by SetTargetPosition otherwise. While the player is being
 * moved, the marker sits at the player with a distance factor of 1.
 */
#include "src/views/targeting/ShotTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/FloatExtensions.h"
#include "src/views/targeting/ShotTargeterProvider.h"
#include "src/views/targeting/TargetDistancePanels.h"

namespace Talvik::Features::Targeting {

using Shared::FloatExtensions;
using Shared::ShaderGlobalsUtil;

void ShotTarget::Awake() {
  ShaderGlobalsUtil::SetShotTargetTransparency(_isShotTargetEnabled ? 1.0f : 0.0f);
  SetShotTargetSize(0, 0);
}

// Added here and removed in OnDestroy, so movement changes are heard even while this component is
// disabled, unlike the model events.
void ShotTarget::Start() {
  if (IShotTargeter* targeter = ShotTargeterProvider::Instance())
    _movementToken = targeter->OnPlayerMovementStateChanged().Add(this, [this](bool a) { OnPlayerMovementStateChanged(a); });
}

void ShotTarget::OnDestroy() {
  if (IShotTargeter* targeter = ShotTargeterProvider::Instance()) targeter->OnPlayerMovementStateChanged().Remove(_movementToken);
}

void ShotTarget::OnEnable() {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  auto place = [this] {
    if (ShotTargeterModel* m = _model.get()) SetTargetPosition(m->TargetPosition(), m->PlayerPosition());
  };
  _resetToken = model->OnPositionsReset.Add(this, place);
  _targetToken = model->OnTargetPositionUpdated.Add(this, place);
  _targetingToken = model->OnTargetingStateChanged.Add(this, [this](bool a) { SetIsActivelyTargeting(a); });
}

void ShotTarget::OnDisable() {
  if (ShotTargeterModel* model = _model.get()) {
    model->OnPositionsReset.Remove(_resetToken);
    model->OnTargetPositionUpdated.Remove(_targetToken);
    model->OnTargetingStateChanged.Remove(_targetingToken);
  }
}

void ShotTarget::SetShotTargetingEnabled(bool enabled) {
  _isShotTargetEnabled = enabled;
  ShaderGlobalsUtil::SetShotTargetTransparency(enabled ? 1.0f : 0.0f);
}

void ShotTarget::SetShotTargetSize(float sizeFactor, float distanceFactor) {
  // The two values trade places as sizeFactor goes from 0 to 1. With a distance factor of 4, a
  // size factor of 0 gives 0 and 0.8, 0.5 gives 2 and 0.4, and 1 gives 4 and 0.
  ShaderGlobalsUtil::SetShotTargetSize(sizeFactor * distanceFactor, (1 - sizeFactor) * distanceFactor * ShotTargetSizeInner);
}

bool ShotTarget::PlayerMovementActive() const {
  IShotTargeter* targeter = ShotTargeterProvider::Instance();
  return targeter && targeter->PlayerMovementActive();
}

void ShotTarget::SetTargetPosition(const engine::Vector3& t, const engine::Vector3& p) {
  const float d = engine::Vector3::Distance(t, p);
  _distanceScaleFactor = FloatExtensions::FitClamped(d, _distanceMinMax.x, _distanceMinMax.y, _scaleAtDistMinMax.x,
                                                     _scaleAtDistMinMax.y);
  _uiDistanceScaleFactor = FloatExtensions::FitClamped(d, _distanceMinMax.x, _distanceMinMax.y, _uiScaleAtDistMinMax.x,
                                                       _uiScaleAtDistMinMax.y);
  // The scale is the inverse of the factor, so a factor of 4 shrinks the panel to 0.25. The factor
  // must not be zero.
  if (engine::RectTransform* panel = _distancePanelTransform.get())
    panel->SetLocalScale(engine::Vector3::one() / _uiDistanceScaleFactor);
  const bool moving = PlayerMovementActive();
  ShaderGlobalsUtil::SetShotTargetPosition(moving ? p : t);
  if (!_isAnimating) SetShotTargetSize(_animationSizeFactor, moving ? 1.0f : _distanceScaleFactor);
  // The transform goes to the target even when the marker is drawn at the player.
  transform()->SetPosition(t);
}

void ShotTarget::SetIsActivelyTargeting(bool active) {
  if (TargetDistancePanels* panels = _targetDistancePanels.get()) panels->SetIsActivelyTargeting(active);
  // Only the goal changes, so a switch halfway through the easing turns round from the current
  // size without a jump.
  _animationTargetFactor = active ? 1.0f : 0.0f;
  _isAnimating = true;
}

void ShotTarget::Update() {
  if (!_isAnimating) return;
  // Each frame covers a share of the gap that is left: at 0.02 s the share is 0.2, so going from 0
  // to 1 gives 0.2, 0.36, 0.488. The clamp stops a frame longer than 0.1 s from overshooting.
  _animationSizeFactor +=
      (_animationTargetFactor - _animationSizeFactor) * engine::Mathf::Clamp01(engine::Time::deltaTime() * ShotTargetAnimationDuration);
  // The steps shrink with the gap, so the value is snapped to its goal once it is close enough.
  if (engine::Mathf::Approximately(_animationSizeFactor, _animationTargetFactor)) {
    _isAnimating = false;
    _animationSizeFactor = _animationTargetFactor;
  }
  SetShotTargetSize(_animationSizeFactor, PlayerMovementActive() ? 1.0f : _distanceScaleFactor);
  if (TargetDistancePanels* panels = _targetDistancePanels.get()) panels->SetPanAnimationProgress(_animationSizeFactor);
}

void ShotTarget::OnPlayerMovementStateChanged(bool active) {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  if (active) {
    ShaderGlobalsUtil::SetShotTargetPosition(model->PlayerPosition());
    // These factors send 0 and 0.2 to the shader.
    SetShotTargetSize(0, 1);
  } else {
    ShaderGlobalsUtil::SetShotTargetPosition(model->TargetPosition());
  }
}

}  // namespace Talvik::Features::Targeting
