/*
 * Wraps UI properties as getter and setter pairs and hands them to the general tween system, keyed
 * by object and kind. A null object yields the empty id, and its completion is not called.
 */
#include "engine/fx/UITweens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenId UITweens::AnchoredPosition(RectTransform* rect, Vector2 to, float time, const AnimationCurve* curve,
                                   std::function<void()> onComplete) {
  if (!rect) return {};
  // Placed before the tween reads its start value. The negated test also catches a NaN time.
  if (!curve || !(time > 0)) rect->SetAnchoredPosition(to);
  TweenSpec<Vector2> spec;
  spec.target = rect;
  spec.kind = TweenKind::AnchoredPosition;
  spec.get = [rect] { return rect->anchoredPosition(); };
  spec.set = [rect](Vector2 v) { rect->SetAnchoredPosition(v); };
  spec.to = to;
  // Without a curve the time is ignored: a time of 2 still finishes inside Start, completion
  // included.
  spec.duration = curve ? time : 0;
  if (curve) spec.curve = *curve;
  spec.onComplete = std::move(onComplete);
  return Tweens::Start(std::move(spec));
}

TweenId UITweens::Alpha(CanvasGroup* group, float to, float time, std::function<void()> onComplete) {
  if (!group) return {};
  TweenSpec<float> spec;
  spec.target = group;
  spec.kind = TweenKind::Alpha;
  spec.get = [group] { return group->alpha(); };
  spec.set = [group](float a) { group->SetAlpha(a); };
  spec.to = to;
  spec.duration = time;
  spec.onComplete = std::move(onComplete);
  return Tweens::Start(std::move(spec));
}

}  // namespace engine
