/*
 * Answers whether a ground point lies in a shape and gives a box around that shape. Ellipses and
 * rectangles are tested by turning the point into the shape's own unrotated frame; polygons and
 * paths are tested in world coordinates.
 */
#include "tools/holebuilder/Shape.h"

#include <algorithm>
#include <cmath>

namespace Talvik::Tools {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The projection is clamped to the segment's ends: for p (3, 4), a (0, 0), b (2, 0), t is 6/4, cut
// to 1, and the distance is measured to b. A segment of no length keeps t at 0 and measures to a.
double DistanceToSegment(Vec2d p, Vec2d a, Vec2d b) {
  const double dx = b.x - a.x;
  const double dz = b.z - a.z;
  const double lengthSq = dx * dx + dz * dz;
  double t = 0;
  if (lengthSq > 0) t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSq, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// Even-odd rule: flips for each edge crossed on the way toward +x, so either winding works.
bool PolygonContains(const std::vector<Vec2d>& corners, Vec2d p) {
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2d& a = corners[i];
    const Vec2d& b = corners[j];
    // Comparing with > on both ends counts a corner shared by two edges once and skips level
    // edges, which would otherwise divide by zero.
    if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

// At 90 degrees an offset of (1, 0) becomes (0, 1): the shape's +z axis now points along world +x.
Vec2d ToLocalFrame(Vec2d p, Vec2d center, double rotationDeg) {
  const double dx = p.x - center.x;
  const double dz = p.z - center.z;
  const double c = std::cos(rotationDeg * kDegToRad);
  const double s = std::sin(rotationDeg * kDegToRad);
  return {dx * c - dz * s, dx * s + dz * c};
}

double EllipticalRadius(Vec2d p, Vec2d center, Vec2d radii, double rotationDeg) {
  const Vec2d local = ToLocalFrame(p, center, rotationDeg);
  return std::hypot(local.x / radii.x, local.z / radii.z);
}

bool Shape::Contains(Vec2d p) const {
  switch (kind) {
    case Kind::Ellipse:
      return EllipticalRadius(p, center, halfExtents, rotationDeg) <= 1.0;
    case Kind::Rect: {
      const Vec2d local = ToLocalFrame(p, center, rotationDeg);
      return std::abs(local.x) <= halfExtents.x && std::abs(local.z) <= halfExtents.z;
    }
    case Kind::Polygon:
      return PolygonContains(points, p);
    case Kind::Path:
      // One point forms no segment for the loop below, so it is treated as a disc of radius
      // halfWidth.
      if (points.size() == 1) return DistanceToSegment(p, points[0], points[0]) <= halfWidth;
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (DistanceToSegment(p, points[i], points[i + 1]) <= halfWidth) return true;
      }
      return false;
  }
  return false;
}

void Shape::Bounds(Vec2d& min, Vec2d& max) const {
  if (kind == Kind::Ellipse || kind == Kind::Rect) {
    // Uses a circle that holds the shape at any rotation: half extents of 3 and 4 give a rectangle
    // a reach of 5.
    const double reach =
        kind == Kind::Ellipse ? std::max(halfExtents.x, halfExtents.z) : std::hypot(halfExtents.x, halfExtents.z);
    min = {center.x - reach, center.z - reach};
    max = {center.x + reach, center.z + reach};
    return;
  }
  // Polygons and paths need at least one point here.
  min = max = points.front();
  for (const Vec2d& p : points) {
    min = {std::min(min.x, p.x), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.z, p.z)};
  }
  const double pad = kind == Kind::Path ? halfWidth : 0.0;
  min = {min.x - pad, min.z - pad};
  max = {max.x + pad, max.z + pad};
}

}  // namespace Talvik::Tools
