#pragma once

#include "src/ballflight/ball/GolfBallManager.h"
#include "src/modes/training/IState.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/TargetRangePlayer.h"

namespace Talvik::GameModes::TargetRange {

class TargetRangeGameManager;

// Base of the target range's states: the scene's published pieces, taken when the state is made
// and held weakly.
class BaseTargetRangeGameState : public Framework::IState {
 public:
  void OnStateEnter() override {}
  void OnUpdate() override {}
  void OnStateExit() override {}

 protected:
  explicit BaseTargetRangeGameState(TargetRangeGameManager& manager);

  // A ball at the player's position, on the ground; none without a ball manager.
  engine::Transform* CreateBallAtPlayer() const;
  engine::Vector3 PlayerPosition() const;

  engine::Ref<Training::ShotDataManager> _shotsManager;
  engine::Ref<Training::ShotPlaybackManager> _playbackManager;
  engine::Ref<TargetRangeGameManager> _manager;
  engine::Ref<TargetRangePlayer> _currentPlayer;
  engine::Ref<Features::Ball::GolfBallManager> _ballManager;
};

}  // namespace Talvik::GameModes::TargetRange
