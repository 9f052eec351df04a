#pragma once

#include <bit>
#include <cstdint>

namespace Talvik::Shared {

// Linear remapping of floats. from1 must differ from to1: equal ends divide by
// zero and give an infinity or NaN, as callers of the original expect.
class FloatExtensions {
 public:
  static float Fit(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }

  // Clamped between the smaller and the larger of from2 and to2; a NaN stays NaN.
  static float FitClamped(float value, float from1, float to1, float from2, float to2) {
    const float lower = from2 < to2 ? from2 : to2;
    const float upper = from2 < to2 ? to2 : from2;
    float result = Fit(value, from1, to1, from2, to2);
    if (result < lower) {
      result = lower;
    } else if (result > upper) {
      result = upper;
    }
    return result;
  }

  // False exactly for infinities and NaNs (all exponent bits set); independent
  // of -ffast-math, which std::isfinite is not.
  static bool IsFinite(float value) {
    return (std::bit_cast<std::uint32_t>(value) & 0x7F800000u) != 0x7F800000u;
  }
};

}  // namespace Talvik::Shared
