/*
 * Places the target and hole distance labels beside their icons on the map and fills them from the
 * ShotTargeterModel. Model updates change the numbers through UpdateDistances, while PlaceCallouts
 * does the layout from the icons' current positions. The target label has priority: the hole label
 * is the one that shifts or fades when they collide. Pivots and the hole label's opacity ease over
 * time, whereas positions are set at once. GetOverlapMoveVector also changes the fade state, so
 * PlaceCallouts must set the desired opacity before calling it.
 */
#include "src/views/mapview/ShotTargeterDistanceCallouts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutGroup.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/util/TLog.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::Features::MapView {

using engine::Vector2;

namespace {

// Gives null both for a missing component and for one whose transform is not a RectTransform;
// PlaceCallouts then does nothing.
engine::RectTransform* RectOf(engine::Component* c) {
  return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void ShotTargeterDistanceCallouts::Awake() {
  _targetRect = engine::Ref<engine::RectTransform>(RectOf(_targetDistanceCallout.get()));
  _holeRect = engine::Ref<engine::RectTransform>(RectOf(_holeDistanceCallout.get()));
  if (auto* overlay = _targeterOverlay.get()) {
    _targetIcon = engine::Ref<engine::RectTransform>(overlay->TargetView());
    _holeIcon = engine::Ref<engine::RectTransform>(overlay->PinView());
  }
  _rect = engine::Ref<engine::RectTransform>(RectOf(this));
  _model = engine::Ref<Targeting::ShotTargeterModel>(engine::FindObjectOfType<Targeting::ShotTargeterModel>());
  if (!_model) Shared::TLog::LogError("No ShotTargeterModel found in scene!");
  // Starting value only; the display event subscribed in OnEnable replaces it later.
  _mapIsHorizontal = MapView::IsHorizontalLayout();
}

void ShotTargeterDistanceCallouts::OnEnable() {
  if (auto* model = _model.get()) _valuesToken = model->OnValuesUpdated.Add(this, [this] { UpdateDistances(); });
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const Shared::DisplayConfig& config) {
    // A config without primary display properties counts as a vertical map.
    _mapIsHorizontal = config.PrimaryDisplayProperties && config.PrimaryDisplayProperties->ShouldMapBeHorizontal();
  });
  // Fills the labels now, because value updates raised while this was disabled were not heard.
  UpdateDistances();
  // Makes the next PlaceCallouts snap the pivots instead of easing from stale ones, and the next
  // two passes rebuild the label layout.
  _instantUpdateThisFrame = true;
  _forceLayoutCount = 2;
}

void ShotTargeterDistanceCallouts::OnDisable() {
  if (auto* model = _model.get()) model->OnValuesUpdated.Remove(_valuesToken);
  Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken);
}

void ShotTargeterDistanceCallouts::UpdateMode() {
  auto* model = _model.get();
  const bool putting = model && model->Mode() == Targeting::ShotTargeterMode::Putting;
  for (auto* callout : {_targetDistanceCallout.get(), _holeDistanceCallout.get()})
    if (callout) callout->SetIsPutt(putting);
}

void ShotTargeterDistanceCallouts::SetDistances(float targetDistance, float targetElevation, float holeDistance,
                                                float holeElevation) {
  if (auto* target = _targetDistanceCallout.get()) target->SetCalloutData(targetDistance, targetElevation);
  if (auto* hole = _holeDistanceCallout.get()) hole->SetCalloutData(holeDistance, holeElevation);
}

void ShotTargeterDistanceCallouts::UpdateDistances() {
  UpdateMode();
  auto* model = _model.get();
  if (!model) return;
  const auto& v = model->Values;
  // The hole label gets the distance from target to pin, not from player to pin.
  SetDistances(v.PlayerTargetDistanceMeters, v.PlayerTargetElevationMeters, v.TargetPinDistanceMeters,
               v.TargetPinElevationMeters);
}

// Picks the pivot so that the box extends from its icon back towards zero on the layout's side
// axis. In a vertical map an icon at (-30, 50) gives (0, 0.75): the box lies to the right, with
// three quarters of its height below the anchor point.
Vector2 ShotTargeterDistanceCallouts::IdealPivot(Vector2 m, bool horizontal) {
  return horizontal ? Vector2(0.5f, m.y < 0 ? 0.0f : 1.0f) : Vector2(m.x < 0 ? 0.0f : 1.0f, 0.75f);
}

// Moves each rect, which is relative to its pivot, by its given position, so both positions must
// share one origin. Spans of 0..100 and 80..180 overlap by 20; boxes that merely touch give 0 and
// do not count. The overlap can be non-zero on one axis even when the result is false.
bool ShotTargeterDistanceCallouts::WouldRectsOverlap(const engine::RectTransform& rt1, const engine::RectTransform& rt2,
                                                     Vector2 p1, Vector2 p2, Vector2& overlap) {
  const engine::Rect a = rt1.rect(), b = rt2.rect();
  const float ax0 = a.x + p1.x, ax1 = ax0 + a.width, ay0 = a.y + p1.y, ay1 = ay0 + a.height;
  const float bx0 = b.x + p2.x, bx1 = bx0 + b.width, by0 = b.y + p2.y, by1 = by0 + b.height;
  overlap = Vector2(std::max(0.0f, std::min(ax1, bx1) - std::max(ax0, bx0)),
                    std::max(0.0f, std::min(ay1, by1) - std::max(ay0, by0)));
  return overlap.x > 0 && overlap.y > 0;
}

Vector2 ShotTargeterDistanceCallouts::GetOverlapMoveVector(Vector2 p1, Vector2 p2, bool horizontal,
                                                           const engine::RectTransform& rt1,
                                                           const engine::RectTransform& rt2, Vector2 overlap) {
  Vector2 dir = (p2 + rt2.rect().center()) - (p1 + rt1.rect().center());
  const float length = dir.magnitude();
  // Coinciding centres have no direction, so a zero vector avoids dividing by almost nothing and
  // the box is not moved.
  dir = length < 1e-5f ? Vector2(0, 0) : dir / length;
  // A change in the sign of dir.y means the hole box has switched sides, with zero counted as
  // positive.
  if ((_previousMoveDirection < 0) != (dir.y < 0)) {
    // The box would jump across the other: hide it at once rather than sweep over it.
    _holeDistanceCalloutDesiredAlpha = 0;
    // Restarts the fade from zero; otherwise PlaceCallouts would compute this frame's opacity from
    // the old value and show the box again.
    _previousAlpha = 0;
    if (auto* hole = _holeDistanceCallout.get()) hole->SetAlpha(0);
  }
  _previousMoveDirection = dir.y;
  // A large overlap fades the label out through the easing, unlike the instant hide above. An
  // overlap of (3, 4) has magnitude 5.
  if (overlap.magnitude() > _overlapThreshold) _holeDistanceCalloutDesiredAlpha = 0;
  // Moves along one axis, scaled by the direction: in a vertical map an overlap.y of 20 with dir.y
  // of 0.8 shifts the box by 16.
  return horizontal ? Vector2(overlap.x * dir.x, 0) : Vector2(0, overlap.y * dir.y);
}

Vector2 ShotTargeterDistanceCallouts::GetPositionKeptInView(engine::RectTransform* callout, Vector2 pivot,
                                                            Vector2 ideal) const {
  if (!callout || !_rect) return ideal;
  const engine::Rect map = _rect->rect(), box = callout->rect();
  // Positions here count from the map's lower-left corner. On a map 400 wide, a box of 100 may
  // have x in 0..300 with pivot 0 and 100..400 with pivot 1. The upper limit is applied last, so
  // it wins when the box is larger than the map.
  return {std::min(map.width - (1 - pivot.x) * box.width, std::max(pivot.x * box.width, ideal.x)),
          std::min(map.height - (1 - pivot.y) * box.height, std::max(pivot.y * box.height, ideal.y))};
}

void ShotTargeterDistanceCallouts::PlaceCallouts() {
  engine::RectTransform *target = _targetRect.get(), *hole = _holeRect.get();
  engine::RectTransform *targetIcon = _targetIcon.get(), *holeIcon = _holeIcon.get();
  if (!target || !hole || !targetIcon || !holeIcon) return;
  const bool horizontal = _mapIsHorizontal;
  const Vector2 targetPivot = IdealPivot(targetIcon->anchoredPosition(), horizontal);
  const Vector2 holePivot = IdealPivot(holeIcon->anchoredPosition(), horizontal);
  const Vector2 direction = horizontal ? Vector2(0, 1) : Vector2(1, 0);
  const float targetSide = horizontal ? targetPivot.y : targetPivot.x, holeSide = horizontal ? holePivot.y : holePivot.x;
  // The offset points the same way as the box extends, leaving a gap to the icon: with pivot x = 1
  // the box lies to the left and is pushed further left.
  const float targetOffset = targetSide > 0.5f ? -_targetOffsetMagnitude : _targetOffsetMagnitude;
  const float holeOffset = holeSide > 0.5f ? -_holeOffsetMagnitude : _holeOffsetMagnitude;
  const Vector2 targetPosition = targetIcon->anchoredPosition() + direction * targetOffset;
  Vector2 holePosition = holeIcon->anchoredPosition() + direction * holeOffset;

  const Vector2 targetPivotNow = target->pivot(), holePivotNow = hole->pivot();
  // The rects depend on the pivot, so the overlap is tested with the final pivots. The current
  // ones are put back afterwards because the easing below starts from them.
  target->SetPivot(targetPivot);
  hole->SetPivot(holePivot);
  Vector2 overlapA, overlapB;
  const bool a = WouldRectsOverlap(*target, *hole, targetPosition, holePosition, overlapA);
  const bool b = WouldRectsOverlap(*targetIcon, *hole, targetIcon->anchoredPosition(), holePosition, overlapB);
  target->SetPivot(targetPivotNow);
  hole->SetPivot(holePivotNow);

  // Has to come before the overlap handling, which may lower it to 0.
  _holeDistanceCalloutDesiredAlpha = 1;
  // Only one correction is applied; a clash with the target label takes precedence over one with
  // the target icon.
  if (a) holePosition = holePosition + GetOverlapMoveVector(targetPosition, holePosition, horizontal, *target, *hole, overlapA);
  else if (b)
    holePosition = holePosition + GetOverlapMoveVector(targetIcon->anchoredPosition(), holePosition, horizontal, *targetIcon,
                                                       *hole, overlapB);

  // Clamped so that a long frame lands on the goal instead of overshooting: at a speed of 5, 0.02
  // s gives a step of 0.1 and 0.5 s gives 1.
  const float step = engine::Mathf::Clamp01(engine::Time::deltaTime() * _lerpSpeed);
  if (_instantUpdateThisFrame) {
    target->SetPivot(targetPivot);
    hole->SetPivot(holePivot);
    _instantUpdateThisFrame = false;
  } else {
    target->SetPivot(targetPivotNow + (targetPivot - targetPivotNow) * step);
    hole->SetPivot(holePivotNow + (holePivot - holePivotNow) * step);
  }
  target->SetAnchoredPosition(targetPosition);
  hole->SetAnchoredPosition(holePosition);
  if (_forceLayoutCount > 0) {
    --_forceLayoutCount;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(target);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(hole);
  }

  auto* overlay = _targeterOverlay.get();
  // When the target-to-pin display is off, the label vanishes at once, and the stored 0 makes it
  // fade in from nothing when it is turned on again.
  const float alpha = overlay && overlay->ShowTargetToPin()
                          ? _previousAlpha + (_holeDistanceCalloutDesiredAlpha - _previousAlpha) * step
                          : 0.0f;
  if (auto* callout = _holeDistanceCallout.get()) callout->SetAlpha(alpha);
  _previousAlpha = alpha;
}

}  // namespace Talvik::Features::MapView
