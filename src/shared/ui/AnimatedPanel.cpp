/*
 * Moves a panel between its resting position and one off the canvas, can fade it, and switches its
 * canvas off once hidden. Awake records the resting position and offsets that the later steps
 * start from. ShowPanel jumps to the starting hidden position and tweens in; HidePanel tweens out
 * and leaves the canvas to HideEnd after the wait. IsHidden follows the latest request, not the
 * end of a motion. ProgressTracker stands apart and works from Update alone.
 */
#include "src/shared/ui/AnimatedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/UITweens.h"
#include "engine/ui/LayoutGroup.h"
#include "src/shared/display/DisplayManager.h"

namespace Talvik::Shared {

using engine::Vector2;

engine::AnimationCurve AnimatedPanel::EaseOutCurve() {
  return engine::AnimationCurve({engine::Keyframe(0, 0, 0, 1), engine::Keyframe(1, 1, 0, 0)});
}
engine::AnimationCurve AnimatedPanel::EaseInCurve() {
  return engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 1, 0)});
}

void AnimatedPanel::Awake() {
  if (auto* rect = _rectTransform.get()) {
    _startingAnchoredPosition = rect->anchoredPosition();
    _presentingAnchorPosition = _startingAnchoredPosition;
    _originalOffsetMin = rect->offsetMin();
    _originalOffsetMax = rect->offsetMax();
  }
  if (_disableCanvasOnHide) {
    auto* canvasRect = _canvasRectTransform.get();
    _canvas = canvasRect ? canvasRect->GetComponent<engine::Canvas>() : nullptr;
    if (!_canvas)
      engine::Log::Error("AnimatedPanel for " + gameObject()->name() +
                         " has _disableCanvasOnHide set to true, but _canvasRectTransform does not have a Canvas component.");
  }
}

void AnimatedPanel::Start() {
  // Showing uses only the starting side and hiding only the ending one, so a single side set would
  // slide the panel one way only.
  if ((_startingHiddenSide == SideToHide::None) != (_endingHiddenSide == SideToHide::None))
    engine::Log::Error("AnimatedPanel for " + (_rectTransform ? _rectTransform->gameObject()->name() : gameObject()->name()) +
                       ": StartingHiddenSide or EndingHiddenSide is set but not both");
  // The hidden positions may still be DefaultHiddenPosition here, in which case a sliding panel is
  // parked at y 10000 until they are computed.
  if (_hideOnAwake) HidePanel(0);
  _displayToken = DisplayManager::OnDisplayConfigUpdated().Add(this, [this](const DisplayConfig&) {
    if (!IsHidden) return;
    // The off-canvas positions depend on the canvas size and the insets, so a hidden panel has to
    // be placed again.
    UpdateHiddenPositions();
    HidePanel(0);
  });
}

void AnimatedPanel::OnDestroy() { DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken); }

void AnimatedPanel::MoveTo(Vector2 target, float time, const engine::AnimationCurve& curve) {
  engine::UITweens::AnchoredPosition(_rectTransform.get(), target, time, &curve);
}

void AnimatedPanel::ShowPanel(float animationTime, Callback onEnd) {
  IsHidden = false;
  if (ShouldEnableCanvasOnShow && _canvas) _canvas->SetEnabled(true);
  if (_startingHiddenSide != SideToHide::None && _rectTransform) {
    UpdateHiddenPositions();
    // A show always starts from the hidden side, so a panel caught halfway through a hide jumps
    // out before it slides in.
    _rectTransform->SetAnchoredPosition(_startingHiddenPosition);
    MoveTo(_presentingAnchorPosition, animationTime, enterAnimationCurve);
  }
  if (_animateAlpha && _canvasGroup) {
    engine::UITweens::Alpha(_canvasGroup.get(), 1, animationTime);
    _canvasGroup->blocksRaycasts = true;
  }
  StartCoroutine(AfterWait(animationTime, [onEnd] {
    if (onEnd) onEnd();
  }));
}

void AnimatedPanel::HidePanel(float animationTime, Callback onEnd) {
  IsHidden = true;
  if (_endingHiddenSide != SideToHide::None && _rectTransform)
    MoveTo(_endingHiddenPosition, animationTime, exitAnimationCurve);
  if (_animateAlpha && _canvasGroup) {
    engine::UITweens::Alpha(_canvasGroup.get(), 0, animationTime);
    _canvasGroup->blocksRaycasts = false;
  }
  // HideEnd would have nothing to do without a canvas or a callback.
  if (!_canvas && !onEnd) return;
  // With no time to wait the end runs inside this call, so the canvas is already off on return.
  // ShowPanel calls back through a coroutine even at time 0.
  if (animationTime > 0)
    StartCoroutine(AfterWait(animationTime, [this, onEnd] { HideEnd(onEnd); }));
  else
    HideEnd(onEnd);
}

void AnimatedPanel::HideEnd(const Callback& onEnd) {
  // A show issued meanwhile keeps the canvas on.
  if (_canvas && IsHidden) _canvas->SetEnabled(false);
  if (onEnd) onEnd();
}

void AnimatedPanel::ShowThenHidePanel(float animationTime, float duration, Callback onEnd) {
  StartCoroutine(ShowThenHide(animationTime, duration, std::move(onEnd)));
}

engine::Routine AnimatedPanel::AfterWait(float seconds, std::function<void()> then) {
  co_await engine::WaitForSeconds(seconds);
  then();
}

// The duration counts from the start of the show and includes its animation: with 0.5 and 3, the
// hide starts after 3 seconds and onEnd runs after about 3.5.
engine::Routine AnimatedPanel::ShowThenHide(float animationTime, float duration, Callback onEnd) {
  ShowPanel(animationTime);
  co_await engine::WaitForSeconds(duration - animationTime);
  HidePanel(animationTime);
  co_await engine::WaitForSeconds(animationTime);
  if (onEnd) onEnd();
}

void AnimatedPanel::UpdateHiddenPositions() {
  // The sizes read by HiddenPosition must be current, so the layout is rebuilt first.
  if (_rectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rectTransform.get());
  _startingHiddenPosition = HiddenPosition(_startingHiddenSide, _presentingAnchorPosition);
  _endingHiddenPosition = HiddenPosition(_endingHiddenSide, _presentingAnchorPosition);
}

// Returns the resting position with only the hiding side's axis replaced, so the panel slides
// straight out. Each case adds the distance from the anchor to the canvas edge, the panel's extent
// on the near side of its pivot, a correction for local scale, and the inset.
Vector2 AnimatedPanel::HiddenPosition(SideToHide side, Vector2 resting) const {
  engine::RectTransform* rect = _rectTransform.get();
  if (side == SideToHide::None || !rect) return resting;
  engine::Rect r = rect->rect();
  float W = r.width, H = r.height;
  Vector2 p = rect->pivot(), d = rect->sizeDelta();
  engine::Vector3 s = rect->localScale();
  // Without a canvas transform the canvas counts as size zero, and only the panel's own extent and
  // the inset move it.
  Vector2 canvas = _canvasRectTransform ? _canvasRectTransform->sizeDelta() : Vector2(0, 0);
  Insets insets;
  if (auto* manager = DisplayManager::Instance()) insets = manager->GetPrimaryDisplayInsets();
  Vector2 min = rect->anchorMin(), max = rect->anchorMax();
  switch (side) {
    case SideToHide::Up:
      // Canvas height 1000, anchors and pivot at 0.5, height 200, scale 1 and no inset give 500 +
      // 100 = 600, which puts the bottom edge on the canvas top. Scale 2 adds another 100.
      resting.y = (1 - min.y) * canvas.y + d.y * p.y + H * p.y * (s.y - 1) + insets.Top;
      break;
    case SideToHide::Right:
      resting.x = (1 - min.x) * canvas.x + d.x * p.x + W * p.x * (s.x - 1) + insets.Right;
      break;
    case SideToHide::Down:
      // The mirror of Up: it measures from the upper anchor and uses the part above the pivot, so
      // the same panel goes to -600.
      resting.y = -(max.y * canvas.y) - d.y * (1 - p.y) - H * (1 - p.y) * (s.y - 1) - insets.Bottom;
      break;
    case SideToHide::Left:
      resting.x = -(max.x * canvas.x) - d.x * (1 - p.x) - W * (1 - p.x) * (s.x - 1) - insets.Left;
      break;
    case SideToHide::None: break;
  }
  return resting;
}

void AnimatedPanel::AdjustPaddingForSafeZone(const Insets& insets) {
  engine::RectTransform* rect = _rectTransform.get();
  if (_ignoreSafeZonePaddingAdjustment || !rect) return;
  Vector2 min = rect->anchorMin(), max = rect->anchorMax();
  if (min == Vector2(0, 0) && max == Vector2(1, 1)) return;
  // Each call starts again from the values recorded in Awake, so changing insets do not pile up on
  // earlier adjustments.
  _presentingAnchorPosition = _startingAnchoredPosition;
  rect->SetOffsetMin(_originalOffsetMin);
  rect->SetOffsetMax(_originalOffsetMax);
  // A panel anchored to a side that has an inset gives up its own margin on that axis: a resting x
  // of 30 becomes 0.
  if ((insets.Left != 0 && min.x == 0) || (insets.Right != 0 && min.x == 1)) {
    _presentingAnchorPosition.x = 0;
    // Stretched along x only, the panel keeps its margins in the offsets, so both are zeroed and
    // it spans its anchors exactly.
    if (min.x != max.x && min.y == max.y) {
      rect->SetOffsetMin(Vector2(0, rect->offsetMin().y));
      rect->SetOffsetMax(Vector2(0, rect->offsetMax().y));
    }
  }
  if ((insets.Bottom != 0 && min.y == 0) || (insets.Top != 0 && min.y == 1)) {
    _presentingAnchorPosition.y = 0;
    if (min.y != max.y && min.x == max.x) {
      rect->SetOffsetMin(Vector2(rect->offsetMin().x, 0));
      rect->SetOffsetMax(Vector2(rect->offsetMax().x, 0));
    }
  }
  // A sliding panel gets its new place from ShowPanel's tween; a fading one may have no side set,
  // so it is placed here.
  if (_animateAlpha) rect->SetAnchoredPosition(_presentingAnchorPosition);
  UpdateHiddenPositions();
  if (_canvasGroup && gameObject()->activeInHierarchy()) {
    // Replays the present state without animation, so a sliding panel takes up the recomputed
    // position.
    if (IsHidden)
      HidePanel(0);
    else
      ShowPanel(0);
  }
}

void ProgressTracker::StartTracking(float duration, std::function<void(float)> onProgressUpdate) {
  if (duration <= 0 || IsTracking) return;
  OnProgressUpdate = std::move(onProgressUpdate);
  Duration = duration;
  startTimestamp = engine::Time::time();
  IsTracking = true;
}

void ProgressTracker::StopTracking() {
  OnProgressUpdate = nullptr;
  Duration = 0;
  Progress = 0;
  startTimestamp = 0;
  IsTracking = false;
}

void ProgressTracker::Update() {
  if (!IsTracking || Duration == 0) return;
  // Not clamped: a 2 second wait looked at after 2.1 seconds reports 1.05.
  Progress = (engine::Time::time() - startTimestamp) / Duration;
  // Held by copy: the callback may stop the tracking, which drops the member.
  auto callback = OnProgressUpdate;
  if (callback) callback(Progress);
  // A callback that stops the tracking zeroes Progress, so this finish is skipped, even if the
  // callback started a new wait.
  if (Progress >= 1 && IsTracking) {
    float final = Progress;
    if (callback) callback(final);
    StopTracking();
  }
}

}  // namespace Talvik::Shared
