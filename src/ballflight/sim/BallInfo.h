#pragma once

#include <memory>

namespace Talvik::Features::ShotSim {

class BallInfo {
 public:
  float Mass = 0.0f;    // kg
  float Radius = 0.0f;  // m

  // One shared ball of the typical mass and radius, made on first use.
  static const std::shared_ptr<const BallInfo>& TypicalBall();
};

}  // namespace Talvik::Features::ShotSim
