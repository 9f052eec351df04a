/*
 * Produces random numbers and points from one process-wide four-word state. Every draw goes
 * through Next, so the same state followed by the same calls gives the same results, and state
 * with SetState can save and replay a sequence. The state has no lock.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

Random::State& Current() {
  static Random::State state{123456789u, 362436069u, 521288629u, 88675123u};
  return state;
}

std::uint32_t Next() {
  auto& s = Current();
  std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

// [0, 1] inclusive, 23 bits of resolution.
float Unit() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

}  // namespace

void Random::InitState(std::int32_t seed) {
  // Seeds the four words with a linear-congruential spread, as the original generator did.
  auto& s = Current();
  s.s0 = static_cast<std::uint32_t>(seed);
  // The added 1 keeps the state from being all zero, which xorshift could never leave: seed 0
  // gives 0, 1, 1812433254 and so on.
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
}

float Random::value() { return Unit(); }

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Unit();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The 64-bit subtraction avoids int overflow on wide ranges. Range(3, 7) has span 4, so the
  // remainder 0 to 3 yields 3 to 6.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

Vector3 Random::insideUnitSphere() {
  while (true) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the cube's corners are rejected and redrawn, which keeps the density even but
    // makes the number of draws vary.
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::onUnitSphere() {
  while (true) {
    Vector3 v = insideUnitSphere();
    float m = v.magnitude();
    // Very short vectors are redrawn, since dividing by a length near zero would be unstable.
    if (m > 1e-4f) return v / m;
  }
}

Vector2 Random::insideUnitCircle() {
  while (true) {
    Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Random::State Random::state() { return Current(); }
void Random::SetState(State state) { Current() = state; }

}  // namespace engine
