#pragma once

#include <functional>

#include "engine/fx/Tweens.h"

namespace engine {

class CanvasGroup;
class RectTransform;

// The panel tweens: a rect's anchored position along a curve, a canvas group's alpha linearly.
class UITweens {
 public:
  // With no curve or a time of 0 the rect is put at the target at once; a tween is started in
  // every case, so one already moving the rect stops.
  static TweenId AnchoredPosition(RectTransform* rect, Vector2 to, float time, const AnimationCurve* curve,
                                  std::function<void()> onComplete = {});
  // Linear; a time of 0 sets the alpha at once.
  static TweenId Alpha(CanvasGroup* group, float to, float time, std::function<void()> onComplete = {});
};

}  // namespace engine
