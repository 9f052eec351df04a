#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/modes/training/BaseTargetRangeGameState.h"
#include "src/modes/training/TargetRangeCameraControl.h"
#include "src/modes/training/TargetRangeUIManager.h"
#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/views/targeting/IShotTargeter.h"

namespace Talvik::GameModes::TargetRange {

// Playing on the target range: a ball on the tee with the aim offered; each shot is simulated
// towards the aim, reported, listed and played with the shot cameras; when every playback has
// ended (and waited its 2 s) the next ball comes with the last aim.
//
// Putts and records without a key are simulated and reported but not listed: they play on the
// ball outside the shot list, and the range gets ready again after them in the same way.
class TargetRangeInRoundState : public BaseTargetRangeGameState {
 public:
  static constexpr float WaitAfterShotTime = 2.0f;

  explicit TargetRangeInRoundState(TargetRangeGameManager& manager);

  void OnStateEnter() override;
  void OnStateExit() override;

  // Posts "TrainingModeShotProcessedEnd".
  static void RequestNativeEnableShotDetection();

  void OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record);

 private:
  void GetReadyForNextShot(std::optional<engine::Vector3> target);
  // After a shot that plays nothing: the range is ready again once nothing else plays.
  void GetReadyAgainWithoutPlayback();
  bool AnythingPlaying() const;
  void OnPlaybackShotFinished(const Training::ShotPlayback& playback);
  void OnCameraButtonSelectionToggled();
  void PlayUnlisted(std::shared_ptr<const Features::ShotSim::SimulationResult> simulation);
  void UnlistedFinished(const engine::Ref<engine::Transform>& ball);
  void ShowShotView();
  static void RemoveBall(engine::Transform* ball);

  Features::Targeting::IShotTargeter* Targeter() const { return _shotTargeter.get(); }

  engine::Ref<Features::Targeting::IShotTargeter> _shotTargeter;
  engine::Ref<Features::Cameras::TargetingCameraController> _targetCamera;
  engine::Ref<Features::Cameras::ShotCamerasOrchestrator> _shotCameras;
  engine::Ref<TargetRangeUIManager> _uiManager;

  engine::Ref<Features::ShotSim::SimPlaybackEngine> _currentPlayback;
  Training::TrainingModeShotRef _currentShot;
  engine::Ref<engine::Transform> _currentBall;
  engine::Vector3 _targetPosition;

  // Playbacks of shots kept out of the list, with their balls.
  std::vector<Training::ShotPlayback> _unlistedPlaybacks;
  // Read by callbacks and routines that may outlive the state.
  std::shared_ptr<char> _alive = std::make_shared<char>();

  engine::EventToken _shotToken, _finishedToken, _cameraButtonToken;
};

}  // namespace Talvik::GameModes::TargetRange
