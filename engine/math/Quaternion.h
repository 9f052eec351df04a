#pragma once

#include <stdexcept>

#include "engine/math/Vector3.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees and apply Z, then X, then Y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr float kEpsilon = 0.000001f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Quaternion index!");
    }
  }
  float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

  // Degrees, each in [0, 360) up to float noise; at x = +-90 the z angle is 0.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
  void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }
  void SetLookRotation(Vector3 view, Vector3 up = Vector3::up()) { *this = LookRotation(view, up); }
  // Angle in degrees and unit axis; identity gives 0 about +x.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // A zero forward gives identity (logged); an up parallel to forward falls back to the
  // rotation from +z to forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  // Identity when the length is below the smallest float.
  static Quaternion Normalize(Quaternion q);
};

constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
  return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
          lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
          lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
          lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
  float x = rotation.x * 2.0f;
  float y = rotation.y * 2.0f;
  float z = rotation.z * 2.0f;
  float xx = rotation.x * x;
  float yy = rotation.y * y;
  float zz = rotation.z * z;
  float xy = rotation.x * y;
  float xz = rotation.x * z;
  float yz = rotation.y * z;
  float wx = rotation.w * x;
  float wy = rotation.w * y;
  float wz = rotation.w * z;
  return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
          (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
          (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

inline Quaternion& operator*=(Quaternion& lhs, Quaternion rhs) { return lhs = lhs * rhs; }

// Equal when the dot product is within 1e-6 of 1 (so q and -q compare unequal).
constexpr bool operator==(Quaternion a, Quaternion b) {
  return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
