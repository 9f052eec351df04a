/*
 * Builds the typical ball once, on the first call, in a function-local static and hands every
 * caller the same read-only object.
 */
#include "src/ballflight/sim/BallInfo.h"

#include "src/ballflight/sim/Constants.h"

namespace Talvik::Features::ShotSim {

const std::shared_ptr<const BallInfo>& BallInfo::TypicalBall() {
  static const std::shared_ptr<const BallInfo> typical = [] {
    auto ball = std::make_shared<BallInfo>();
    ball->Mass = Constants::TypicalBallMass;
    ball->Radius = Constants::TypicalBallRadius;
    return std::shared_ptr<const BallInfo>(std::move(ball));
  }();
  return typical;
}

}  // namespace Talvik::Features::ShotSim
