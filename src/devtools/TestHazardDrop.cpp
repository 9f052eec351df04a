/*
 * Repeats the hazard-drop search each frame with the current ball and the targeter's aim as input,
 * and keeps just the newest answer.
 */
#include "src/devtools/TestHazardDrop.h"

#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/views/targeting/ShotTargeterProvider.h"

namespace Talvik::GameModes::Test {

void TestHazardDrop::Update() {
  // Cleared first, so a missing ball or targeter or a failed search leaves no point from an
  // earlier frame.
  _lastDropPosition.reset();
  Features::Ball::GolfBallManager* balls = Features::Ball::GolfBallManagerProvider::Instance();
  Features::Ball::GolfBall* ball = balls ? balls->CurrentBall() : nullptr;
  Features::Targeting::IShotTargeter* targeter = Features::Targeting::ShotTargeterProvider::Instance();
  if (!ball || !targeter) return;
  engine::Vector3 drop;
  if (GolfTerrainUtil::FindHazardDropPosition(ball->transform()->position(), targeter->TargetPosition(), drop,
                                              DesiredDistanceFromWater))
    _lastDropPosition = drop;
}

}  // namespace Talvik::GameModes::Test
