#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace Talvik::Features::ShotSim {

// A direction by azimuth (from +z toward +x) and elevation, both in radians.
struct SphericalDirection {
  float azimuth = 0.0f;
  float elevation = 0.0f;

  engine::Vector3 Cartesian() const {
    return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth)};
  }
};

}  // namespace Talvik::Features::ShotSim
