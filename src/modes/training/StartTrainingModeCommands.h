#pragma once

#include <optional>

#include <utility>

#include "engine/core/Event.h"
#include "src/modes/training/FeatureMode.h"
#include "src/modes/training/TrainingModeNativeInterface.h"

namespace Talvik::GameModes::Training {

// What the host sends while a range scene is still loading: the latest shot list and feature
// mode, kept until the scene has set itself up. Leaves the host events when destroyed, so it
// never outlives its subscriptions.
class StartTrainingModeCommands {
 public:
  std::optional<TrainingModeShotRecords> TrainingModeShots;
  std::optional<Training::FeatureMode> FeatureMode;

  StartTrainingModeCommands() = default;
  StartTrainingModeCommands(const StartTrainingModeCommands&) = delete;
  StartTrainingModeCommands& operator=(const StartTrainingModeCommands&) = delete;
  ~StartTrainingModeCommands() { UnregisterForEvents(); }

  void RegisterForEvents();
  void UnregisterForEvents();

 private:
  engine::EventToken _featureModeToken;
  engine::EventToken _shotsToken;
};

}  // namespace Talvik::GameModes::Training
