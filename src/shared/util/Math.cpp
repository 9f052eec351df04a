/*
 * Answers plane and space questions about lines, segments and circles, and maps values to
 * fractions of a range. The dogleg search walks a polyline and asks the segment-circle test for
 * cuts, which solves for the infinite line and then drops cuts outside the segment. Functions with
 * output points reset them to NaN before reporting a miss, so callers should go by the returned
 * flag or count. The distance functions project the point onto the line, clamping the fraction to
 * 0..1 where the line has ends.
 */
#include "src/shared/util/Math.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "src/shared/util/NarrowToFloat.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/VectorExtensionMethods.h"

namespace Talvik::Shared {

namespace {

// NaN fails both tests and is returned unchanged.
float Clamp01(float value) {
  if (value < 0.0f) return 0.0f;
  if (value > 1.0f) return 1.0f;
  return value;
}

}  // namespace

// For the line (0,0), (100,0), (100,100) and a distance of 120 from (0,0), the last segment is
// tried first and gives about (100, 66.3).
bool Math::FindDoglegLineIntersection(std::span<const engine::Vector2> points,
                                      const engine::Vector2& position, float distance,
                                      engine::Vector2& result) {
  result = EmptyPoint();
  // Also protects back() and the unsigned size() - 1 below, which would wrap on an empty span.
  if (points.size() < 2) return false;

  const engine::Vector2 greenEnd = points.back();
  for (std::size_t i = points.size() - 1; i >= 1; --i) {
    engine::Vector2 first;
    engine::Vector2 second;
    const int cuts = FindLineSegmentCircleIntersections(position.x, position.y, distance, points[i],
                                                        points[i - 1], first, second);
    if (cuts == 1) {
      result = first;
      return true;
    }
    if (cuts == 2) {
      // Both cuts lie on one segment, so the straight-line distance to the last point decides; a
      // tie keeps the first.
      const bool secondNearer =
          engine::Vector2::Distance(second, greenEnd) < engine::Vector2::Distance(first, greenEnd);
      result = secondNearer ? second : first;
      return true;
    }
  }
  return false;
}

// Returns how many cuts lie on the segment. A lone cut is stored in intersection1 whichever of the
// line's two cuts it was, so its place says nothing about direction there.
int Math::FindLineSegmentCircleIntersections(float cx, float cy, float radius,
                                             const engine::Vector2& point1,
                                             const engine::Vector2& point2,
                                             engine::Vector2& intersection1,
                                             engine::Vector2& intersection2) {
  engine::Vector2 lineCut1;
  engine::Vector2 lineCut2;
  const int lineCuts = FindLineCircleIntersections(cx, cy, radius, point1, point2, lineCut1, lineCut2);
  const bool firstOn = lineCuts >= 1 && IsBetweenAB(point1, point2, lineCut1);
  const bool secondOn = lineCuts == 2 && IsBetweenAB(point1, point2, lineCut2);

  intersection1 = EmptyPoint();
  intersection2 = EmptyPoint();
  if (firstOn && secondOn) {
    intersection1 = lineCut1;
    intersection2 = lineCut2;
    return 2;
  }
  if (firstOn || secondOn) {
    intersection1 = firstOn ? lineCut1 : lineCut2;
    return 1;
  }
  return 0;
}

// Compares directions at both ends: seen from b, c must lie back toward a, and seen from a, toward
// b. It does not check that c is on the line: for a = (0,0) and b = (10,0), c = (4,3) passes. The
// caller here passes points already on the line.
bool Math::IsBetweenAB(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c) {
  const engine::Vector2 u = (b - a).normalized();
  const engine::Vector2 v = (c - b).normalized();
  // Not negative (a NaN included): c is beyond b.
  if (!(engine::Vector2::Dot(u, v) < 0.0f)) return false;
  const engine::Vector2 w = (a - b).normalized();
  const engine::Vector2 z = (c - a).normalized();
  return engine::Vector2::Dot(w, z) < 0.0f;
}

// Puts point1 + t * (point2 - point1) into the circle equation and solves a*t^2 + b*t + c = 0.
// With radius 5 around (0,0) and a line from (-10,3) to (10,3), a = 400, b = -400, c = 84 and det
// = 25600, so t is 0.7 and 0.3 and the cuts are (4,3) and (-4,3).
int Math::FindLineCircleIntersections(float cx, float cy, float radius, const engine::Vector2& point1,
                                      const engine::Vector2& point2, engine::Vector2& intersection1,
                                      engine::Vector2& intersection2) {
  const float dx = point2.x - point1.x;
  const float dy = point2.y - point1.y;
  const float ox = point1.x - cx;
  const float oy = point1.y - cy;
  const float a = dx * dx + dy * dy;
  const float b = 2.0f * (dx * ox + dy * oy);
  const float c = ox * ox + oy * oy - radius * radius;
  const float det = b * b - 4.0f * a * c;

  intersection1 = EmptyPoint();
  intersection2 = EmptyPoint();
  // The negated tests also turn NaN input into "no cut".
  if (!(static_cast<double>(a) > 0.0000001) || !(det >= 0.0f)) return 0;

  // No float lies between zero and denorm_min, so this holds just for a det of exactly zero. A
  // line that almost touches the circle gives two close cuts instead.
  if (std::fabs(det) < std::numeric_limits<float>::denorm_min()) {
    const float t = -b / (2.0f * a);
    intersection1 = {point1.x + t * dx, point1.y + t * dy};
    return 1;
  }

  const double root = std::sqrt(static_cast<double>(det));
  // Since a is positive, adding the root gives the larger t, which puts the cut further toward
  // point2 first.
  const float t1 = NarrowToFloat((-b + root) / (2.0f * a));
  const float t2 = NarrowToFloat((-b - root) / (2.0f * a));
  intersection1 = {point1.x + t1 * dx, point1.y + t1 * dy};
  intersection2 = {point1.x + t2 * dx, point1.y + t2 * dy};
  return 2;
}

// Rejects segments whose bounding boxes do not meet, first in x and then in y, before solving for
// the crossing. For (0,0)-(4,4) and (0,4)-(4,0), d = -16, e = -16 and f = -32, so both parameters
// are 0.5 and the crossing is (2,2).
bool Math::FindLineIntersection(const engine::Vector2& p1, const engine::Vector2& p2,
                                const engine::Vector2& p3, const engine::Vector2& p4,
                                engine::Vector2& intersection) {
  intersection = EmptyPoint();

  const float ax = p2.x - p1.x;
  const float bx = p3.x - p4.x;
  const float x1lo = ax < 0.0f ? p2.x : p1.x;
  const float x1hi = ax < 0.0f ? p1.x : p2.x;
  // bx is p3 minus p4, so a positive value makes p3 the right end. The strict comparisons let
  // boxes that just touch go on.
  if (bx > 0.0f) {
    if (x1hi < p4.x || p3.x < x1lo) return false;
  } else if (x1hi < p3.x || p4.x < x1lo) {
    return false;
  }

  const float ay = p2.y - p1.y;
  const float by = p3.y - p4.y;
  const float y1lo = ay < 0.0f ? p2.y : p1.y;
  const float y1hi = ay < 0.0f ? p1.y : p2.y;
  if (by > 0.0f) {
    if (y1hi < p4.y || p3.y < y1lo) return false;
  } else if (y1hi < p3.y || p4.y < y1lo) {
    return false;
  }

  const float cx = p1.x - p3.x;
  const float cy = p1.y - p3.y;
  const float d = by * cx - bx * cy;  // numerator of the first segment's parameter
  const float f = ay * bx - ax * by;  // common denominator
  if (!(f != 0.0f)) return false;     // parallel or collinear (or NaN)
  // Checks 0 <= d / f <= 1 without dividing; a negative f turns the comparisons round.
  if (f > 0.0f) {
    if (d < 0.0f || d > f) return false;
  } else if (d > 0.0f || d < f) {
    return false;
  }

  const float e = ax * cy - ay * cx;  // numerator of the second segment's parameter
  if (f > 0.0f) {
    if (e < 0.0f || e > f) return false;
  } else if (e > 0.0f || e < f) {
    return false;
  }

  intersection = {p1.x + ax * d / f, p1.y + ay * d / f};
  return true;
}

engine::Vector2 Math::FindNearestPointOnLine2D(const engine::Vector2& origin,
                                               const engine::Vector2& direction,
                                               const engine::Vector2& point) {
  const engine::Vector2 n = direction.normalized();
  // With n of unit length, t is the signed distance along the line. It is not clamped, so the
  // nearest point may lie behind origin.
  const float t = engine::Vector2::Dot(point - origin, n);
  return origin + n * t;
}

float Math::DistanceToLine2D(const engine::Vector2& origin, const engine::Vector2& direction,
                             const engine::Vector2& point) {
  return engine::Vector2::Distance(point, FindNearestPointOnLine2D(origin, direction, point));
}

// The cross product's length is the distance when ray.direction has length 1; a direction of
// length 2 would double it. Points behind the ray's origin are also measured to the full line.
float Math::DistanceToLine(const engine::Ray& ray, const engine::Vector3& point) {
  return engine::Vector3::Cross(ray.direction, point - ray.origin).magnitude();
}

engine::Vector2 Math::FindClosestPointOnLineSegment(const engine::Vector2& p, const engine::Vector2& a,
                                                    const engine::Vector2& b) {
  const engine::Vector2 ab = b - a;
  // A segment of no length is its start point (the quotient would be 0/0).
  if (ab == engine::Vector2::zero()) return a;
  // For a = (0,0) and b = (10,0), p = (4,3) gives t = 0.4 and the point (4,0), while p = (12,5)
  // gives 1.2, clamped to 1, which is b.
  const float t = Clamp01(engine::Vector2::Dot(p - a, ab) / ab.sqrMagnitude());
  return a + ab * t;
}

float Math::DistanceToLineSegment(const engine::Vector3& start, const engine::Vector3& end,
                                  const engine::Vector3& point) {
  const engine::Vector3 ab = end - start;
  // Without this, a segment of no length would divide 0 by 0, and Clamp01 would let the NaN
  // through.
  if (ab == engine::Vector3::zero()) return engine::Vector3::Distance(point, start);
  const float t = Clamp01(engine::Vector3::Dot(point - start, ab) / ab.sqrMagnitude());
  return engine::Vector3::Distance(point, start + ab * t);
}

// Repeats the projection of FindClosestPointOnLineSegment, so a change to one belongs in both.
float Math::DistanceToLineSegment(const engine::Vector2& start, const engine::Vector2& end,
                                  const engine::Vector2& point) {
  const engine::Vector2 ab = end - start;
  if (ab == engine::Vector2::zero()) return engine::Vector2::Distance(point, start);
  const float t = Clamp01(engine::Vector2::Dot(point - start, ab) / ab.sqrMagnitude());
  return engine::Vector2::Distance(point, start + ab * t);
}

engine::Vector2 Math::DegreeToVector2(float degrees) {
  return VectorExtensionMethods::DegreeToVector2(degrees);
}

engine::Vector2 Math::RadianToVector2(float radians) {
  return VectorExtensionMethods::RadianToVector2(radians);
}

// A range of 10 to 20 maps 25 to 1.5. A reversed range works too: from 20 to 10, the value 15
// gives -5 / -10 = 0.5.
float Math::InverseLerpUnclamped(float min, float max, float value) {
  const float range = max - min;
  // Only an exact or denormal difference counts as empty.
  const float magnitude = std::fabs(range);
  // The first term is a millionth of the magnitude itself and cannot exceed it, so the denormal
  // term decides. A narrow range such as 1 to 1.0001 is still divided.
  const float threshold =
      std::max(0.000001f * magnitude, 8.0f * std::numeric_limits<float>::denorm_min());
  if (magnitude < threshold) {
    // A value equal to min counts as not below it: with both ends at 5, 5 gives 1 and 4 gives 0.
    const float result = value < min ? 0.0f : 1.0f;
    TLog::LogWarning("min and max are the same. This would result in a Div0 error. Returning " +
                     std::string(result == 0.0f ? "0" : "1") + " instead.");
    return result;
  }
  return (value - min) / range;
}

}  // namespace Talvik::Shared
