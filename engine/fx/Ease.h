#pragma once

#include "engine/math/AnimationCurve.h"

namespace engine {

enum class EaseType { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

// Ease functions on [0, 1] (t outside is clamped) and the two-key Hermite curves panels use.
class Ease {
 public:
  static float Evaluate(EaseType type, float t);
  // Fast start, slow end: keys (0, 0, out slope 1) and (1, 1, in slope 0).
  static AnimationCurve EaseOutCurve();
  // Slow start, fast end: keys (0, 0, out slope 0) and (1, 1, in slope 1).
  static AnimationCurve EaseInCurve();
};

}  // namespace engine
