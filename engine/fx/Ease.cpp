/*
 * Maps progress from 0 to 1 onto eased values, by a formula per type or as two-key curves.
 */
#include "engine/fx/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Ease::Evaluate(EaseType type, float t) {
  t = Mathf::Clamp01(t);
  constexpr float kHalfPi = 1.5707964f;
  switch (type) {
    case EaseType::Linear:
      return t;
    case EaseType::InQuad:
      return t * t;
    case EaseType::OutQuad:
      return t * (2 - t);
    case EaseType::InOutQuad:
      // Two parabola halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case EaseType::InCubic:
      return t * t * t;
    case EaseType::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case EaseType::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case EaseType::InSine:
      return 1 - std::cos(t * kHalfPi);
    case EaseType::OutSine:
      return std::sin(t * kHalfPi);
    case EaseType::InOutSine:
      return 0.5f * (1 - std::cos(t * 2 * kHalfPi));
  }
  // Reached only for a value outside the enumerators, which is then treated as linear.
  return t;
}

// Halfway through, the Hermite form gives 0.625 here and 0.375 for EaseInCurve.
AnimationCurve Ease::EaseOutCurve() { return AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 0, 0)}); }
AnimationCurve Ease::EaseInCurve() { return AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 1, 0)}); }

}  // namespace engine
