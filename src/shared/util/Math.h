#pragma once

#include <limits>
#include <span>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Talvik::Shared {

// Plane and space geometry on float vectors. Outputs that hold nothing are set
// to EmptyPoint() (both components NaN); nothing raises.
class Math {
 public:
  static engine::Vector2 EmptyPoint() {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }

  // The point of the polyline at `distance` from `position`, searched from the
  // last point (the green end) backwards: the segment nearest that end wins.
  static bool FindDoglegLineIntersection(std::span<const engine::Vector2> points,
                                         const engine::Vector2& position, float distance,
                                         engine::Vector2& result);

  // Cuts of the circle with the segment point1-point2, ends excluded.
  static int FindLineSegmentCircleIntersections(float cx, float cy, float radius,
                                                const engine::Vector2& point1,
                                                const engine::Vector2& point2,
                                                engine::Vector2& intersection1,
                                                engine::Vector2& intersection2);

  // True when c lies strictly inside the slab between the perpendiculars to ab
  // through a and b.
  static bool IsBetweenAB(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);

  // Cuts of the circle with the infinite line; intersection1 is the one
  // further along from point1 toward point2.
  static int FindLineCircleIntersections(float cx, float cy, float radius,
                                         const engine::Vector2& point1, const engine::Vector2& point2,
                                         engine::Vector2& intersection1,
                                         engine::Vector2& intersection2);

  // Crossing of the segments p1p2 and p3p4, ends included; parallel and
  // collinear segments do not cross.
  static bool FindLineIntersection(const engine::Vector2& p1, const engine::Vector2& p2,
                                   const engine::Vector2& p3, const engine::Vector2& p4,
                                   engine::Vector2& intersection);

  static engine::Vector2 FindNearestPointOnLine2D(const engine::Vector2& origin,
                                                  const engine::Vector2& direction,
                                                  const engine::Vector2& point);
  static float DistanceToLine2D(const engine::Vector2& origin, const engine::Vector2& direction,
                                const engine::Vector2& point);
  static float DistanceToLine(const engine::Ray& ray, const engine::Vector3& point);

  static engine::Vector2 FindClosestPointOnLineSegment(const engine::Vector2& p, const engine::Vector2& a,
                                                       const engine::Vector2& b);
  static float DistanceToLineSegment(const engine::Vector3& start, const engine::Vector3& end,
                                     const engine::Vector3& point);
  static float DistanceToLineSegment(const engine::Vector2& start, const engine::Vector2& end,
                                     const engine::Vector2& point);

  static engine::Vector2 DegreeToVector2(float degrees);  // (cos, sin)
  static engine::Vector2 RadianToVector2(float radians);  // (cos, sin)

  // (value - min) / (max - min), unclamped. An empty range warns and gives 0
  // below min, else 1, instead of dividing by zero.
  static float InverseLerpUnclamped(float min, float max, float value);
};

}  // namespace Talvik::Shared
