/*
 * Gives the range states their shared pieces: the constructor looks each one up once, and the
 * helpers turn player and ball manager into a position and a new ball. A piece that is not
 * published at construction stays empty in that state, so both helpers test before use.
 */
#include "src/modes/training/BaseTargetRangeGameState.h"

#include "engine/core/Transform.h"
#include "src/modes/training/TargetRangeGameManager.h"

namespace Talvik::GameModes::TargetRange {

BaseTargetRangeGameState::BaseTargetRangeGameState(TargetRangeGameManager& manager)
    : _shotsManager(Training::ShotDataManager::Instance()),
      _playbackManager(Training::ShotPlaybackManager::Instance()),
      _manager(&manager),
      _currentPlayer(TargetRangePlayerProvider::Instance()),
      _ballManager(Features::Ball::GolfBallManagerProvider::Instance()) {}

engine::Vector3 BaseTargetRangeGameState::PlayerPosition() const {
  const TargetRangePlayer* player = _currentPlayer.get();
  return player ? player->transform()->position() : engine::Vector3();
}

engine::Transform* BaseTargetRangeGameState::CreateBallAtPlayer() const {
  Features::Ball::GolfBallManager* balls = _ballManager.get();
  // Without a player the ball is created at the origin, PlayerPosition's fallback.
  Features::Ball::GolfBall* ball = balls ? balls->CreateBall(PlayerPosition(), true) : nullptr;
  return ball ? ball->transform() : nullptr;
}

}  // namespace Talvik::GameModes::TargetRange
