/*
 * Supplies scalar maths for the other engine types: rounding, clamping, interpolation, angles,
 * damping, powers of two and sRGB curves. The integer roundings share TruncateToInt for their
 * final conversion, and Round and RoundToInt share RoundHalfEven, so ties and out-of-range values
 * are settled in one place. Wrapping rests on Repeat, which the angle functions and PingPong build
 * on. The functions keep no state; SmoothDamp carries its velocity from call to call in a variable
 * owned by the caller.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

// Scalar helpers with the original engine's exact float semantics.
namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;
// The smallest positive float (a denormal), not FLT_EPSILON.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

namespace detail {
// What the original runtime's float-to-int conversion gives: truncation, and
// INT_MIN for NaN and anything outside the int range (no UB here).
constexpr int TruncateToInt(double d) {
  // The lower bound is one below INT_MIN because truncation goes towards zero, so -2147483648.5
  // still fits. NaN fails the comparison and is caught by the negation.
  if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

// Round half to even without depending on the floating-point environment.
inline double RoundHalfEven(double x) {
  // Without this exit, infinity minus its own floor would give a NaN fraction.
  if (!std::isfinite(x)) return x;
  double whole = std::floor(x);
  double fraction = x - whole;  // exact for values coming from float
  double result;
  if (fraction > 0.5) {
    result = whole + 1.0;
  } else if (fraction < 0.5) {
    result = whole;
  } else {
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is
    // odd, so it gives -2.
    result = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
  }
  // A zero result takes the sign of x, so -0.3 rounds to -0.0.
  return result == 0.0 ? std::copysign(0.0, x) : result;
}
}  // namespace detail

inline float Abs(float f) { return std::fabs(f); }
inline int Abs(int v) {
  // The original returns INT_MIN for INT_MIN; negate in unsigned space to avoid overflow.
  return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
}
// Comparisons with NaN are false, so b is returned: Min(NaN, 1) is 1 but Min(1, NaN) is NaN. Max
// behaves the same way.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// An empty list gives 0. A NaN in first place stays as the result, while later ones are skipped.
inline float Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) if (v < m) m = v;
  return m;
}
inline float Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) if (v > m) m = v;
  return m;
}

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Sin(float f) { return std::sin(f); }
inline float Cos(float f) { return std::cos(f); }
inline float Tan(float f) { return std::tan(f); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float power) { return std::exp(power); }
inline float Log(float f) { return std::log(f); }
// Change of base: Log(8, 2) is 3.
inline float Log(float f, float p) { return std::log(f) / std::log(p); }
inline float Log10(float f) { return std::log10(f); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
inline float Round(float f) { return static_cast<float>(detail::RoundHalfEven(f)); }
inline int FloorToInt(float f) { return detail::TruncateToInt(std::floor(static_cast<double>(f))); }
inline int CeilToInt(float f) { return detail::TruncateToInt(std::ceil(static_cast<double>(f))); }
inline int RoundToInt(float f) { return detail::TruncateToInt(detail::RoundHalfEven(f)); }

// 1 for zero and positive values, -1 otherwise (also for NaN).
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// NaN fails both tests and is returned unchanged, so callers that go on to convert the result must
// handle it.
inline float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline float Clamp01(float value) {
  if (value < 0.0f) return 0.0f;
  if (value > 1.0f) return 1.0f;
  return value;
}

inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000. The Epsilon term keeps it
  // above zero, so that 0 and 0 pass the strict comparison.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero and give 0 instead. Descending ranges work too: from 20 to 10,
  // the value 15 gives 0.5.
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself stops the value from stepping past it. A negative maxDelta never
  // passes this test, so current moves away from target.
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

inline float Repeat(float t, float length) {
  // Floor makes negative input wrap upwards: Repeat(-30, 360) is 330. The clamp removes rounding
  // errors that land just outside 0..length.
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  // One full cycle is there and back, hence twice the length: PingPong(4, 3) gives 3 - |4 - 3| =
  // 2.
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// Shortest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw difference of -340 wraps to 20, the short way round.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
inline float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // The result is not wrapped back: from 350 to 10 at t = 1 it is 370.
  return a + delta * Clamp01(t);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Restates target as the equivalent angle nearest to current, so the linear step takes the short
  // way: from 350 to 10 with a step of 5, target becomes 370 and the result is 355.
  target = current + delta;
  return MoveTowards(current, target, maxDelta);
}

// Critically damped spring towards target; deltaTime is passed explicitly.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // The lower limit keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of e^-x; at x = 1 it gives about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. The target is then pulled in to match, which is why
  // originalTo keeps the real one for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // output already equals originalTo, so the velocity drops to 0; the deltaTime test avoids 0 /
    // 0.
    currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

inline bool IsPowerOfTwo(int value) {
  auto v = static_cast<std::uint32_t>(value);
  // Subtracting 1 flips the lowest set bit and those below it, so nothing remains if it was the
  // only one: 8 & 7 is 0. Zero passes as well.
  return (v & (v - 1u)) == 0u;
}
inline int NextPowerOfTwo(int value) {
  // Subtracting 1 first lets exact powers map to themselves. The shifts then fill every bit below
  // the highest: 5 becomes 4, then 7, and the final + 1 gives 8. Zero wraps round and returns 0.
  auto v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 16;
  v |= v >> 8;
  v |= v >> 4;
  v |= v >> 2;
  v |= v >> 1;
  return static_cast<int>(v + 1u);
}
inline int ClosestPowerOfTwo(int value) {
  auto next = static_cast<std::uint32_t>(NextPowerOfTwo(value));
  std::uint32_t previous = next >> 1;
  auto v = static_cast<std::uint32_t>(value);
  // A tie goes to the larger power: 6 is 2 away from both 4 and 8 and gives 8.
  return static_cast<int>(v - previous < next - v ? previous : next);
}

inline float GammaToLinearSpace(float value) {
  // Negative values also take this linear part, so they stay negative.
  if (value <= 0.04045f) return value / 12.92f;
  if (value < 1.0f) return std::pow((value + 0.055f) / 1.055f, 2.4f);
  return std::pow(value, 2.2f);
}
inline float LinearToGammaSpace(float value) {
  // Negative input becomes 0 here, so it does not survive a trip through GammaToLinearSpace and
  // back.
  if (value <= 0.0f) return 0.0f;
  if (value <= 0.0031308f) return 12.92f * value;
  if (value < 1.0f) return 1.055f * std::pow(value, 0.4166667f) - 0.055f;
  return std::pow(value, 0.45454545f);
}

}  // namespace engine::Mathf
