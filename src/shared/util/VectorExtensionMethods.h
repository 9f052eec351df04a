#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Talvik::Shared {

// Swizzles, component edits, rotations and rounding of vectors. Every
// operation returns a new value; nothing is changed in place. A 2D point
// taken from the ground plane carries the world x and z.
class VectorExtensionMethods {
 public:
  static engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }
  static engine::Vector2 XY(const engine::Vector4& v) { return {v.x, v.y}; }
  static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
  static engine::Vector3 XZ(const engine::Vector2& v, float y) { return {v.x, y, v.y}; }
  static engine::Vector2 ZW(const engine::Vector4& v) { return {v.z, v.w}; }
  static engine::Vector4 WithZW(const engine::Vector2& v, const engine::Vector2& zw) {
    return {v.x, v.y, zw.x, zw.y};
  }
  // v becomes the z and w of the result.
  static engine::Vector4 AsZW(const engine::Vector2& v, const engine::Vector2& xy) {
    return {xy.x, xy.y, v.x, v.y};
  }

  static engine::Vector3 WithX(const engine::Vector3& v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 WithY(const engine::Vector3& v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 WithZ(const engine::Vector3& v, float z) { return {v.x, v.y, z}; }
  static engine::Vector2 WithX(const engine::Vector2& v, float x) { return {x, v.y}; }
  static engine::Vector2 WithY(const engine::Vector2& v, float y) { return {v.x, y}; }

  static engine::Vector3 WithAddX(const engine::Vector3& v, float x) { return {v.x + x, v.y, v.z}; }
  static engine::Vector3 WithAddY(const engine::Vector3& v, float y) { return {v.x, v.y + y, v.z}; }
  static engine::Vector3 WithAddZ(const engine::Vector3& v, float z) { return {v.x, v.y, v.z + z}; }
  static engine::Vector2 WithAddX(const engine::Vector2& v, float x) { return {v.x + x, v.y}; }
  static engine::Vector2 WithAddY(const engine::Vector2& v, float y) { return {v.x, v.y + y}; }

  // The direction turned by the angle (degrees) about the axis.
  static engine::Vector3 Rotate(const engine::Vector3& direction, float degrees,
                                const engine::Vector3& axis);
  static engine::Vector3 RotateAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                           const engine::Quaternion& rotation);
  // Euler angles in degrees, applied z, then x, then y.
  static engine::Vector3 RotateAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                           const engine::Vector3& eulerAngles);

  static engine::Vector2 RadianToVector2(float radians);  // (cos, sin)
  static engine::Vector2 DegreeToVector2(float degrees);  // (cos, sin)

  static engine::Vector2 Midpoint(const engine::Vector2& from, const engine::Vector2& to) {
    return (from + to) * 0.5f;
  }
  static engine::Vector3 Midpoint(const engine::Vector3& from, const engine::Vector3& to) {
    return (from + to) * 0.5f;
  }

  // Each component rounded to that many decimals, halves to even.
  static engine::Vector3 Round(const engine::Vector3& v, int decimalPlaces);

  // Counter-clockwise for positive degrees.
  static engine::Vector2 Rotated(const engine::Vector2& v, float degrees);
};

}  // namespace Talvik::Shared
