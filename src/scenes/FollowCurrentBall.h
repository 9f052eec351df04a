#pragma once

#include "engine/core/Component.h"
#include "src/ballflight/ball/GolfBallManager.h"

namespace Talvik::Scenes {

// Keeps its object on the ball manager's current ball, so what rides on it (the ball-speed
// wind) moves with every new ball's flight.
class FollowCurrentBall final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.FollowCurrentBall")
 public:
  // Scene data.
  engine::Ref<Features::Ball::GolfBallManager> balls;

 protected:
  void LateUpdate() override;
};

}  // namespace Talvik::Scenes
