#include "src/shared/util/VectorExtensionMethods.h"

#include <cmath>

namespace Talvik::Shared {

namespace {

constexpr float kDeg2Rad = 0.017453292f;

// Sine and cosine of a float angle, taken in double and rounded back.
float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }

bool IsOdd(double whole) { return std::fmod(whole, 2.0) != 0.0; }

// Scaled component rounded half to even, the way the original rounding of
// doubles splits whole and fraction.
float RoundScaled(float component, float multiplier) {
  const double x = static_cast<double>(component * multiplier);
  double whole = 0.0;
  const double fraction = std::modf(x, &whole);
  double rounded;
  if (x >= 0.0) {
    rounded = fraction == 0.5 ? (IsOdd(whole) ? whole + 1.0 : whole) : std::floor(x + 0.5);
  } else {
    rounded = fraction == -0.5 ? (IsOdd(whole) ? whole - 1.0 : whole) : std::ceil(x - 0.5);
  }
  // rounded is within float range: it is x (a float) moved by at most 1.
  return static_cast<float>(rounded) / multiplier;
}

}  // namespace

engine::Vector3 VectorExtensionMethods::Rotate(const engine::Vector3& direction, float degrees,
                                               const engine::Vector3& axis) {
  return engine::Quaternion::AngleAxis(degrees, axis) * direction;
}

engine::Vector3 VectorExtensionMethods::RotateAroundPivot(const engine::Vector3& point,
                                                          const engine::Vector3& pivot,
                                                          const engine::Quaternion& rotation) {
  return pivot + rotation * (point - pivot);
}

engine::Vector3 VectorExtensionMethods::RotateAroundPivot(const engine::Vector3& point,
                                                          const engine::Vector3& pivot,
                                                          const engine::Vector3& eulerAngles) {
  return RotateAroundPivot(point, pivot, engine::Quaternion::Euler(eulerAngles));
}

engine::Vector2 VectorExtensionMethods::RadianToVector2(float radians) {
  return {Cos(radians), Sin(radians)};
}

engine::Vector2 VectorExtensionMethods::DegreeToVector2(float degrees) {
  return RadianToVector2(degrees * kDeg2Rad);
}

engine::Vector3 VectorExtensionMethods::Round(const engine::Vector3& v, int decimalPlaces) {
  float multiplier = 1.0f;
  // Past 10^38 the multiplier is infinite anyway; stop instead of looping on.
  for (int i = 0; i < decimalPlaces && std::isfinite(multiplier); ++i) multiplier *= 10.0f;
  return {RoundScaled(v.x, multiplier), RoundScaled(v.y, multiplier), RoundScaled(v.z, multiplier)};
}

engine::Vector2 VectorExtensionMethods::Rotated(const engine::Vector2& v, float degrees) {
  const float radians = degrees * kDeg2Rad;
  const float sin = Sin(radians);
  const float cos = Cos(radians);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

}  // namespace Talvik::Shared
