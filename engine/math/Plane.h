/*
 * Describes an infinite plane by a unit normal and a signed offset, and answers distance, side,
 * projection and ray queries from those two values. The constructors normalise the normal, and the
 * queries depend on that: with any other length, GetDistanceToPoint would return a scaled value
 * and ClosestPointOnPlane would miss the plane.
 */
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
  // Must stay declared before distance: members initialise in declaration order, and two
  // constructors compute distance from the already normalised normal.
  Vector3 normal;
  // Signed distance of the origin from the plane. A normal of (0, 1, 0) through the point (0, 3,
  // 0) gives -3.
  float distance = 0.0f;

  constexpr Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  // d is used as given and is not rescaled with the normal: (0, 2, 0) with d = -6 yields the plane
  // y = 6.
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // The order of the points sets the facing: (0,0,0), (1,0,0), (0,1,0) gives +z, and swapping b
  // and c gives -z.
  Plane(Vector3 a, Vector3 b, Vector3 c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
  void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
  void Flip() { normal = -normal; distance = -distance; }
  Plane flipped() const { Plane p = *this; p.Flip(); return p; }
  void Translate(Vector3 translation) { distance += Vector3::Dot(normal, translation); }

  constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  // A point exactly on the plane counts with the negative side, matching the strict test in
  // GetSide.
  constexpr bool SameSide(Vector3 a, Vector3 b) const {
    float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
  }
  constexpr Vector3 ClosestPointOnPlane(Vector3 point) const {
    return point - normal * GetDistanceToPoint(point);
  }

  // False for rays (nearly) parallel to the plane (enter = 0) and for planes behind the
  // origin (enter is then the negative distance).
  bool Raycast(const Ray& ray, float& enter) const {
    // Solves Dot(normal, origin + enter * direction) + distance = 0 for enter. From (0, 5, 0)
    // looking down at the plane y = 0, vdot is -1 and ndot is -5, so enter is 5.
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    enter = ndot / vdot;
    // An origin lying on the plane gives enter = 0 and so counts as a miss.
    return enter > 0.0f;
  }
};

}  // namespace engine
