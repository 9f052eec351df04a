#pragma once

#include <limits>

namespace Talvik::Shared {

// double to float without the undefined behaviour of an out-of-range
// conversion: values beyond the float range become the infinity of their sign,
// as the IEEE rounding the original relies on gives; NaN stays NaN.
inline float NarrowToFloat(double value) {
  constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
  if (value > largest) return std::numeric_limits<float>::infinity();
  if (value < -largest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace Talvik::Shared
