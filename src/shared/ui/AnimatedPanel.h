/*
 * Declares a panel that can be shown, hidden or shown for a while, and a small per-frame timer.
 * Scene data picks the sides, the fade and the curves; a show or hide call takes effect on
 * IsHidden at once, while tweens and coroutines finish later. The resting position is stored apart
 * from the hidden ones, so a safe-zone change can move it and recompute them.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/Insets.h"

namespace Talvik::Shared {

// Slides and/or fades one UI element in and out, switching its canvas off while hidden.
class AnimatedPanel : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.AnimatedPanel")
 public:
  enum class SideToHide { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
  using Callback = std::function<void()>;

  // Fast at the start, slow at the end; and the reverse.
  static engine::AnimationCurve EaseOutCurve();
  static engine::AnimationCurve EaseInCurve();
  // Stands in for both hidden positions until UpdateHiddenPositions first runs.
  static constexpr engine::Vector2 DefaultHiddenPosition{0, 10000};

  // Scene data.
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  // Its sizeDelta is taken as the canvas size, and its Canvas component is the one switched off on
  // hiding.
  engine::Ref<engine::RectTransform> _canvasRectTransform;
  // Where a show comes from; _endingHiddenSide is where a hide goes. Set both or neither.
  SideToHide _startingHiddenSide = SideToHide::None;
  SideToHide _endingHiddenSide = SideToHide::None;
  bool _animateAlpha = false;
  bool _disableCanvasOnHide = true;
  // Acted on in Start, not in Awake, and without animation.
  bool _hideOnAwake = true;
  bool _ignoreSafeZonePaddingAdjustment = false;
  engine::AnimationCurve enterAnimationCurve = EaseOutCurve();
  engine::AnimationCurve exitAnimationCurve = EaseInCurve();

  bool IsHidden = false;
  // While false, ShowPanel still moves and fades the panel but leaves the canvas as it is.
  bool ShouldEnableCanvasOnShow = true;

  void ShowPanel(float animationTime, Callback onEnd = {});
  void HidePanel(float animationTime, Callback onEnd = {});
  void ShowThenHidePanel(float animationTime, float duration, Callback onEnd = {});
  void AdjustPaddingForSafeZone(const Insets& insets);
  void UpdateHiddenPositions();
  // Drops pending callbacks and canvas switching; running tweens go on until replaced.
  void StopPendingWaits() { StopAllCoroutines(); }

  engine::Vector2 StartingHiddenPosition() const { return _startingHiddenPosition; }
  engine::Vector2 EndingHiddenPosition() const { return _endingHiddenPosition; }
  engine::Vector2 PresentingAnchorPosition() const { return _presentingAnchorPosition; }
  engine::Canvas* PanelCanvas() const { return _canvas.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Vector2 HiddenPosition(SideToHide side, engine::Vector2 resting) const;
  void MoveTo(engine::Vector2 target, float time, const engine::AnimationCurve& curve);
  void HideEnd(const Callback& onEnd);
  engine::Routine AfterWait(float seconds, std::function<void()> then);
  engine::Routine ShowThenHide(float animationTime, float duration, Callback onEnd);

  // Stays null unless _disableCanvasOnHide is set when Awake runs, and a null canvas is never
  // switched.
  engine::Ref<engine::Canvas> _canvas;
  engine::Vector2 _startingHiddenPosition = DefaultHiddenPosition;
  // Equals _startingAnchoredPosition until AdjustPaddingForSafeZone zeroes an axis of it.
  engine::Vector2 _presentingAnchorPosition;
  engine::Vector2 _startingAnchoredPosition;
  engine::Vector2 _endingHiddenPosition = DefaultHiddenPosition;
  engine::Vector2 _originalOffsetMin;
  engine::Vector2 _originalOffsetMax;
  engine::EventToken _displayToken;
};

// Reports the progress of a timed wait to a callback each frame.
class ProgressTracker : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.ProgressTracker")
 public:
  bool IsTracking = false;
  float Duration = 0;
  // The elapsed share of Duration; back to 0 once tracking stops.
  float Progress = 0;
  float startTimestamp = 0;
  std::function<void(float)> OnProgressUpdate;

  // Ignored for a duration of zero or less, and while a wait is running, whose callback then stays
  // in place.
  void StartTracking(float duration, std::function<void(float)> onProgressUpdate);
  void StopTracking();

 protected:
  void Update() override;
};

}  // namespace Talvik::Shared
