#pragma once
#include <vector>

#include "tools/holebuilder/Geometry.h"

namespace Talvik::Tools {

// Offset of p from center, turned into the frame of a shape rotated by
// rotationDeg about the up axis (positive turns +z toward +x).
Vec2d ToLocalFrame(Vec2d p, Vec2d center, double rotationDeg);

// Elliptical radius of p: below 1 inside the ellipse, 1 on its rim.
double EllipticalRadius(Vec2d p, Vec2d center, Vec2d radii, double rotationDeg);

// A horizontal area of a surface layer.
struct Shape {
  enum class Kind { Ellipse, Rect, Polygon, Path };
  Kind kind = Kind::Ellipse;
  Vec2d center;
  Vec2d halfExtents;  // ellipse radii or half the rectangle's size
  double rotationDeg = 0;
  std::vector<Vec2d> points;  // polygon corners or path centre line
  double halfWidth = 0;       // path

  bool Contains(Vec2d p) const;
  // A box that holds the whole shape (not necessarily the tightest).
  void Bounds(Vec2d& min, Vec2d& max) const;
};

}  // namespace Talvik::Tools
