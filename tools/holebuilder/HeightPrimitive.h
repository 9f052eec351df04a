#pragma once
#include "tools/holebuilder/Geometry.h"

namespace Talvik::Tools {

// One step of a height field. The steps run in order, each from the height
// the earlier ones left (0 before the first):
//   Flat     sets `height`
//   Plane    sets height + slope.x * (x - origin.x) + slope.z * (z - origin.z)
//   Hill     adds a smooth bump of `height` (negative: a dip) over an ellipse
//   Bowl     lowers an ellipse by up to `depth`, parabolic, sharp at the rim
//   Plateau  sets `height` inside an ellipse, easing back over `blend` metres
struct HeightPrimitive {
  enum class Kind { Flat, Plane, Hill, Bowl, Plateau };
  Kind kind = Kind::Flat;
  double height = 0;
  Vec2d slope;
  Vec2d origin;
  Vec2d center;
  Vec2d radii{1, 1};
  double rotationDeg = 0;
  double depth = 0;
  double blend = 0;

  double Apply(double previous, Vec2d p) const;
};

}  // namespace Talvik::Tools
