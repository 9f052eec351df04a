/*
 * Late in each frame, moves its object onto the current ball, or leaves it in place when there is
 * none.
 */
#include "src/scenes/FollowCurrentBall.h"

#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBall.h"

namespace Talvik::Scenes {

void FollowCurrentBall::LateUpdate() {
  auto* manager = balls.get();
  Features::Ball::GolfBall* ball = manager ? manager->CurrentBall() : nullptr;
  if (ball) transform()->SetPosition(ball->transform()->position());
}

}  // namespace Talvik::Scenes
