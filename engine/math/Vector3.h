/*
 * Defines the three-float vector passed by value through the maths code, with its constants,
 * operators and geometric helpers. Short operations are inline here, while interpolation on a
 * sphere, orthonormalising and damping live in Vector3.cpp. Lerp and Slerp clamp t and hand over
 * to their unclamped forms, and normalising goes through the static Normalize. Vector3Int.h is
 * included at the very end because it includes this header back and needs a complete Vector3; at
 * the top, it would meet an undefined type.
 */
#pragma once

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed, y up, +z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Shortest length that still counts as a direction; operator== uses its square as the tolerance.
  static constexpr float kEpsilon = 0.00001f;
  // Compared in Angle with the product of two lengths, which is why it is far smaller than
  // kEpsilon.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Implicit, so passing a Vector3 where a Vector2 is expected silently drops z.
  constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  // Returns a reference, so v[1] = 2 writes y. An index outside 0 to 2 throws.
  float& operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    if (index == 2) return z;
    throw std::out_of_range("Invalid Vector3 index!");
  }
  // Reuses the mutable overload to share its range check; the cast is harmless because the
  // component is only read and returned by value.
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
  Vector3 normalized() const { return Normalize(*this); }
  // Changes this vector in place, and sets it to zero when it is too short; normalized() leaves
  // the vector alone and returns the result.
  void Normalize() { *this = Normalize(*this); }
  void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
  void Scale(Vector3 scale) { x *= scale.x; y *= scale.y; z *= scale.z; }

  // Zero when the length is at most 1e-5.
  static Vector3 Normalize(Vector3 v) {
    float mag = v.magnitude();
    // A NaN length fails this test too, so the result is then zero.
    if (mag > kEpsilon) return {v.x / mag, v.y / mag, v.z / mag};
    return zero();
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result: right cross up is forward, (0, 0,
  // 1).
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static float Distance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Values of t outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    float tx = target.x - current.x, ty = target.y - current.y, tz = target.z - current.z;
    float sqDist = tx * tx + ty * ty + tz * tz;
    // The zero test prevents a division by zero below. The sign test matters because squaring
    // would hide a negative step, which is meant to move away from the target rather than snap to
    // it.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    // From the origin towards (3, 4, 0) with a step of 1, dist is 5 and the result is (0.6, 0.8,
    // 0).
    return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta,
            current.z + tz / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees, 0 when either vector is (near) zero.
  static float Angle(Vector3 from, Vector3 to) {
    // The root of the product of squared lengths equals the product of the lengths, at the cost of
    // one root instead of two.
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine slightly past 1, where the arc cosine would be NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Sign from the side of `axis` the cross product lies on.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // From right to up is +90 about forward and -90 about back. The axis affects only the sign, so
    // the angle is not measured in the plane perpendicular to it.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  // Dividing by the squared length means onNormal need not be normalised: (3, 4, 0) onto (2, 0, 0)
  // has dot 6 and sqrMag 4, giving (3, 0, 0).
  static Vector3 Project(Vector3 vector, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    float dot = Dot(vector, onNormal);
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
  }
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    // A zero normal defines no plane, so the vector comes back unchanged, where Project returns
    // zero.
    if (sqrMag < Mathf::Epsilon) return vector;
    float dot = Dot(vector, planeNormal);
    return {vector.x - planeNormal.x * dot / sqrMag, vector.y - planeNormal.y * dot / sqrMag,
            vector.z - planeNormal.z * dot / sqrMag};
  }
  // Needs a unit-length inNormal, since nothing divides by its length. With (1, -1, 0) and normal
  // (0, 1, 0), factor is 2 and the result is (1, 1, 0).
  static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per component, so the result can be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
  // 0).
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    // Comparing squares avoids the root for vectors already short enough. (3, 4, 0) limited to 2.5
    // becomes (1.5, 2, 0).
    if (sqrMag > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqrMag);
      return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
  }

  // Spherical interpolation of direction, linear of length (t clamped).
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  // Turns current towards target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  // Normalises normal, makes tangent (and binormal) normalised and orthogonal to it.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
  static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
  // deltaTime is passed explicitly; maxSpeed may be Mathf::Infinity.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // With an infinite maxSpeed the distance limit is infinite as well, so the speed clamp never
  // applies.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }

  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
  Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// Equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) {
  // A NaN component makes the comparison false, and so do equal infinities, whose difference is
  // NaN.
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}
// Being a tolerance test, equality is not transitive: a chain of equal neighbours can end in
// unequal vectors.
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

// Defined here, where Vector3 is complete. A conversion operator rather than a Vector3
// constructor, so Vector4 -> Vector3 stays unambiguous.
constexpr Vector2::operator Vector3() const { return {x, y, 0.0f}; }

}  // namespace engine

#include "engine/math/Vector3Int.h"
