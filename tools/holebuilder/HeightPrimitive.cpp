#include "tools/holebuilder/HeightPrimitive.h"

#include <algorithm>

#include "tools/holebuilder/Shape.h"

namespace Talvik::Tools {

namespace {

double SmoothStep01(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double HeightPrimitive::Apply(double previous, Vec2d p) const {
  switch (kind) {
    case Kind::Flat:
      return height;
    case Kind::Plane:
      return height + slope.x * (p.x - origin.x) + slope.z * (p.z - origin.z);
    case Kind::Hill: {
      const double r = EllipticalRadius(p, center, radii, rotationDeg);
      return r < 1.0 ? previous + height * (1.0 - SmoothStep01(r)) : previous;
    }
    case Kind::Bowl: {
      const double r = EllipticalRadius(p, center, radii, rotationDeg);
      return r < 1.0 ? previous - depth * (1.0 - r * r) : previous;
    }
    case Kind::Plateau: {
      const double r = EllipticalRadius(p, center, radii, rotationDeg);
      if (r <= 1.0) return height;
      if (blend <= 0) return previous;
      // Distance past the rim, measured along the shorter radius: close
      // enough for easing a green or tee into the ground around it.
      const double beyond = (r - 1.0) * std::min(radii.x, radii.z);
      const double weight = 1.0 - SmoothStep01(beyond / blend);
      return previous + (height - previous) * weight;
    }
  }
  return previous;
}

}  // namespace Talvik::Tools
