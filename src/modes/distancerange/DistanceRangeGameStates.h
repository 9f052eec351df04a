#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/modes/distancerange/DistanceRangeTargetingCameraController.h"
#include "src/modes/distancerange/DistanceRangeUIManager.h"
#include "src/modes/training/IState.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/shared/records/BaseFullShotDataDTO.h"

namespace Talvik::GameModes::DistanceRange {

class DistanceRangeGameManager;
class DistanceRangePlayer;

// What every distance-range state works with: the scene's published instances, taken when the
// state is made and held weakly.
class BaseDistanceRangeGameState : public Framework::IState {
 public:
  void OnStateEnter() override {}
  void OnUpdate() override {}
  void OnStateExit() override {}

 protected:
  explicit BaseDistanceRangeGameState(DistanceRangeGameManager& manager);

  engine::Vector3 PlayerPosition() const;
  // A ball at the player's position, on the ground.
  engine::Transform* CreateBallAtPlayer() const;

  engine::Ref<Training::ShotDataManager> _shotsManager;
  engine::Ref<Training::ShotPlaybackManager> _playbackManager;
  engine::Ref<DistanceRangeGameManager> _manager;
  engine::Ref<DistanceRangePlayer> _currentPlayer;
  engine::Ref<Features::Ball::GolfBallManager> _ballManager;
};

// The practice: a ball at the player's position, every shot simulated towards the range's
// target, reported at once (start, results, end in the shot's own call), listed and played
// while the targeting camera looks on; the next ball comes when the newest shot has finished.
class DistanceRangeInRoundState : public BaseDistanceRangeGameState {
 public:
  explicit DistanceRangeInRoundState(DistanceRangeGameManager& manager);
  void OnStateEnter() override;
  void OnStateExit() override;

  void OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record);
  void OnPlaybackShotFinished(const Training::ShotPlayback& playback, const Training::TrainingModeShotRef& shot);
  void OnCameraButtonSelectionToggled();

  const Training::TrainingModeShotRef& CurrentShot() const { return _currentShot; }
  engine::Transform* CurrentBall() const { return _currentBall.get(); }

 private:
  void GetReadyForNextShot();
  // Lists a launch record's shot and plays it; a putt (or a record the list refuses) has no
  // place in the list and is played on the ball as a shot of its own. Leaves no current shot
  // when nothing plays.
  void ListAndPlay(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record,
                   const std::shared_ptr<const Features::ShotSim::SimulationResult>& simulation);
  void PlayUnlisted(const Training::TrainingModeShotRef& shot,
                    std::shared_ptr<const Features::ShotSim::SimulationResult> simulation);
  engine::Vector3 TargetPosition() const;

  engine::Ref<DistanceRangeTargetingCameraController> _targetCamera;
  engine::Ref<DistanceRangeUIManager> _uiManager;
  engine::Ref<Features::ShotSim::SimPlaybackEngine> _currentPlayback;
  Training::TrainingModeShotRef _currentShot;
  engine::Ref<engine::Transform> _currentBall;
  std::vector<Training::ShotPlayback> _unlistedPlaybacks;
  // Expires when the state exits, so an unlisted playback ending later leaves it alone.
  std::shared_ptr<char> _alive = std::make_shared<char>();
  engine::EventToken _shotToken, _finishedToken, _cameraButtonToken;
};

// A ball at the player's position under the targeting camera; nothing creates this state.
class DistanceRangeSessionSummaryState : public BaseDistanceRangeGameState {
 public:
  explicit DistanceRangeSessionSummaryState(DistanceRangeGameManager& manager);
  void OnStateEnter() override;

 private:
  engine::Ref<DistanceRangeTargetingCameraController> _targetCamera;
  engine::Ref<engine::Transform> _currentBall;
};

}  // namespace Talvik::GameModes::DistanceRange
