#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one shared generator (xorshift128), reseedable.
class Random {
 public:
  static void InitState(std::int32_t seed);
  static float value();                         // [0, 1] inclusive
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);  // max <= min gives min
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();

  struct State {
    std::uint32_t s0, s1, s2, s3;
  };
  static State state();
  static void SetState(State state);
};

}  // namespace engine
