#pragma once

#include "src/modes/distancerange/DistanceRangeTargetingCameraController.h"
#include "src/modes/training/TrainingModeGameManager.h"

namespace Talvik::GameModes::DistanceRange {

// The distance range's game manager: loads the host's range without wind, scoring areas or
// their effects, places the player and the target, sets the shot list and the presentation up,
// then plays in DistanceRangeInRoundState.
class DistanceRangeGameManager : public Framework::BaseTrainingModeGameManager<DistanceRangeGameManager> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangeGameManager")
 public:
  // The first distance-range targeting camera of the scene, found when the manager is made.
  DistanceRangeTargetingCameraController* TargetingCamera() const { return _targetingCamera.get(); }

  void InitializeGameLevelContent(Framework::MapSceneContentLoader& loader) override;
  void InitilizeSceneAfterLoadingLevel(const Training::StartTrainingModeCommands* commands) override;
  std::unique_ptr<Framework::IState> CreateStartingGameState() override;
  void Native_OnTrainingModeLeftPaddingSet(int padding) override;
  void OnFeatureModeUpdated(Training::FeatureMode mode) override;
  void ToggleCameraButton(bool value) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<DistanceRangeTargetingCameraController> _targetingCamera;
};

}  // namespace Talvik::GameModes::DistanceRange
