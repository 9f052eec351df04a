/*
 * Stores the newest feature mode and shot list from the host events, each overwriting the one
 * before.
 */
#include "src/modes/training/StartTrainingModeCommands.h"

namespace Talvik::GameModes::Training {

void StartTrainingModeCommands::RegisterForEvents() {
  // Makes a repeated call harmless: without it the earlier handlers would stay subscribed while
  // their tokens were overwritten.
  UnregisterForEvents();
  _featureModeToken = TrainingModeNativeInterface::OnFeatureModeUpdated.Add(
      [this](Training::FeatureMode mode) { FeatureMode = mode; });
  _shotsToken = TrainingModeNativeInterface::OnTrainingModeShotsUpdated.Add(
      [this](const TrainingModeShotRecords& shots) { TrainingModeShots = shots; });
}

void StartTrainingModeCommands::UnregisterForEvents() {
  // The exchange empties the member token, so a second call, such as the destructor's, does not
  // reuse a spent one.
  TrainingModeNativeInterface::OnFeatureModeUpdated.Remove(std::exchange(_featureModeToken, {}));
  TrainingModeNativeInterface::OnTrainingModeShotsUpdated.Remove(std::exchange(_shotsToken, {}));
}

}  // namespace Talvik::GameModes::Training
