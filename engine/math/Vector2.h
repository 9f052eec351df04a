/*
 * Provides a two-component float vector with its arithmetic, interpolation, angle and damping
 * helpers. Most operations take and return values, while Set, the compound assignments and the
 * member forms of Normalize and Scale change the object. Tolerances matter throughout: very short
 * vectors normalise to zero, and equality accepts small differences. SmoothDamp alone carries
 * state between calls, in a velocity that the caller owns.
 */
#pragma once

#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough for the conversion operator's return type; code that uses the conversion
// needs Vector3.h.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 0.00001f;
  // Limit for a product of two lengths in Angle, hence far smaller than kEpsilon: two vectors of
  // length 1e-5 already multiply to 1e-10.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // z = 0; defined in Vector3.h.
  constexpr operator Vector3() const;

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  float& operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid Vector2 index!");
  }
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  // Avoids the square root, which is enough for comparing lengths.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
  Vector2 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  void Set(float newX, float newY) { x = newX; y = newY; }
  void Scale(Vector2 scale) { x *= scale.x; y *= scale.y; }

  // Zero when the length is at most 1e-5.
  static Vector2 Normalize(Vector2 v) {
    float mag = v.magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails this test and also returns
    // zero.
    if (mag > kEpsilon) return {v.x / mag, v.y / mag};
    return zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return Mathf::Sqrt(dx * dx + dy * dy);
  }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    float tx = target.x - current.x, ty = target.y - current.y;
    float sqDist = tx * tx + ty * ty;
    // The first test avoids dividing by a zero distance, the second stops at the target instead of
    // passing it. The sign is checked separately because squaring loses it; a negative delta moves
    // away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    // From (0, 0) towards (3, 4) with a delta of 2, the distance is 5 and the result is (1.2,
    // 1.6).
    return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Positive when turning counter-clockwise from `from` to `to`.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z component of the cross product: (1, 0) to (0, 1) gives +1 and so
    // 90 degrees.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    // Expects a unit normal. (1, -1) against the normal (0, 1) has factor 2 and reflects to (1,
    // 1).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    // Comparing squares means the root is taken only when shortening: (6, 8) with a limit of 5
    // becomes (3, 4).
    if (sqrMag > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqrMag);
      return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
  }
  // currentVelocity is both read and written; keep it between steps and pass the same variable
  // each time.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime) {
    // An infinite maximum means no speed limit.
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }

  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
  Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// Multiplies component by component; use Dot for the scalar product.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) {
  // Because of the tolerance, equality is not transitive, which makes it unsuitable for hashing.
  // Infinite components compare unequal even to themselves, as their difference is NaN.
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine

#include "engine/math/Vector2Int.h"
