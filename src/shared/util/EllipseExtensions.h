#pragma once

#include <vector>

#include "engine/math/Vector4.h"
#include "src/shared/util/MVEE.h"

// Outline of a fitted ellipse for drawing.
class EllipseExtensions {
 public:
  // `segments` points (x, y, 0, 0), counter-clockwise from the a axis, on the
  // ellipse with both semi-axes grown by `padding`; the first point is not
  // repeated at the end. Empty when segments <= 0.
  static std::vector<engine::Vector4> GetPolygonPoints(const MVEE::Ellipse& ellipse, int segments,
                                                       float padding);
};
