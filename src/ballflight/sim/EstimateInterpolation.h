#pragma once

#include <optional>

namespace Talvik::Features::ShotSim {

// Linear blend of optional values: a missing one is replaced by its partner.
inline std::optional<float> InterpolateOptional(const std::optional<float>& a, const std::optional<float>& b,
                                                float t) {
  if (a && b) return (1.0f - t) * *a + t * *b;
  if (a) return a;
  return b;
}

}  // namespace Talvik::Features::ShotSim
