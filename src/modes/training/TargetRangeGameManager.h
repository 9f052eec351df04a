#pragma once

#include "src/modes/training/TrainingModeGameManager.h"

namespace Talvik::GameModes::TargetRange {

// The target range's game manager: loads the host's range without wind or scoring effects,
// sets the player, the shot list and the presentation up, then plays in TargetRangeInRoundState.
class TargetRangeGameManager : public Framework::BaseTrainingModeGameManager<TargetRangeGameManager> {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangeGameManager")
 public:
  void InitializeGameLevelContent(Framework::MapSceneContentLoader& loader) override;
  void InitilizeSceneAfterLoadingLevel(const Training::StartTrainingModeCommands* commands) override;
  std::unique_ptr<Framework::IState> CreateStartingGameState() override;
  void Native_OnTrainingModeLeftPaddingSet(int padding) override;
  void OnFeatureModeUpdated(Training::FeatureMode mode) override;
  void ToggleCameraButton(bool value) override;
};

}  // namespace Talvik::GameModes::TargetRange
