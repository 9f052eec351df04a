/*
 * Implements the Vector3 operations that turn, orthonormalise or smooth vectors. Slerp and
 * RotateTowards split a vector into direction and length, rotate the direction through RotateAbout
 * and scale it back. Inputs that define no rotation axis are caught first: tiny or parallel
 * vectors take a straight-line path, and opposite ones borrow an axis from OrthoNormalVector.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Some unit vector orthogonal to the unit vector n.
Vector3 OrthoNormalVector(Vector3 n) {
  constexpr float kOneOverSqrt2 = 0.70710678f;
  // Picks the pair of components whose squares sum to at least about a half, so the root is never
  // near zero. For n = (0, 0, 1) the result is (0, -1, 0).
  if (Mathf::Abs(n.z) > kOneOverSqrt2) {
    float k = 1.0f / Mathf::Sqrt(n.y * n.y + n.z * n.z);
    return {0.0f, -n.z * k, n.y * k};
  }
  float k = 1.0f / Mathf::Sqrt(n.x * n.x + n.y * n.y);
  return {-n.y * k, n.x * k, 0.0f};
}

// Rotates v about the unit axis by radians (Rodrigues), same sense as Quaternion::AngleAxis.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float radians) {
  float c = Mathf::Cos(radians), s = Mathf::Sin(radians);
  // Turning (0, 0, 1) by 90 degrees about (0, 1, 0) gives (1, 0, 0).
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

float ClampedMove(float from, float to, float maxDelta) {
  float delta = to - from;
  // From 2 to 5 with maxDelta 1 gives 3, and from 5 to 2 gives 4.
  if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
  return from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float aMag = a.magnitude(), bMag = b.magnitude();
  if (aMag < kEpsilon || bMag < kEpsilon) return LerpUnclamped(a, b, t);
  float length = Mathf::LerpUnclamped(aMag, bMag, t);
  float dot = Dot(a, b) / (aMag * bMag);
  // Nearly parallel vectors have a cross product too small to normalise into an axis.
  if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
  Vector3 aNorm = a / aMag;
  // Opposite vectors have no unique plane of rotation, so any perpendicular axis serves and the
  // full angle is PI.
  if (dot < -1.0f + kEpsilon) return RotateAbout(aNorm, OrthoNormalVector(aNorm), Mathf::PI * t) * length;
  Vector3 axis = Normalize(Cross(a, b));
  return RotateAbout(aNorm, axis, std::acos(dot) * t) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float cMag = current.magnitude(), tMag = target.magnitude();
  // Written as a negated test so that NaN lengths also take this branch.
  if (!(cMag > kEpsilon && tMag > kEpsilon)) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 cNorm = current / cMag, tNorm = target / tMag;
  float dot = Dot(cNorm, tNorm);
  if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 rotated;
  if (dot < -1.0f + kEpsilon) {
    rotated = RotateAbout(cNorm, OrthoNormalVector(cNorm), maxRadiansDelta);
  } else {
    float angle = std::acos(dot);
    // Capping at the angle between the two stops the turn at the target direction.
    rotated = RotateAbout(cNorm, Normalize(Cross(cNorm, tNorm)), Mathf::Min(maxRadiansDelta, angle));
  }
  return rotated * ClampedMove(cMag, tMag, maxMagnitudeDelta);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  float mag = normal.magnitude();
  normal = mag > kEpsilon ? normal / mag : right();
  // Removes the part of tangent along normal, which must already be unit length: normal (0, 2, 0)
  // and tangent (1, 1, 0) end as (0, 1, 0) and (1, 0, 0).
  tangent -= normal * Dot(normal, tangent);
  mag = tangent.magnitude();
  tangent = mag < kEpsilon ? OrthoNormalVector(normal) : tangent / mag;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  OrthoNormalize(normal, tangent);
  // Both projections can be subtracted together because the call above left normal and tangent
  // orthonormal.
  binormal -= normal * Dot(normal, binormal) + tangent * Dot(tangent, binormal);
  float mag = binormal.magnitude();
  binormal = mag < kEpsilon ? Cross(normal, tangent) : binormal / mag;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Keeps the division for omega away from zero.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Rational approximation of e^-x: at x = 1 it gives about 0.3683 against 0.3679.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  // The speed limit below moves target, so the overshoot test needs the real one.
  Vector3 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sqrMag = change.sqrMagnitude();
  if (sqrMag > maxChange * maxChange) change = change / Mathf::Sqrt(sqrMag) * maxChange;
  target = current - change;
  Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * exp;
  Vector3 output = target + (change + temp) * exp;
  // Never overshoot the target.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
