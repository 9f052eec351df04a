#pragma once

#include "src/modes/training/TrainingModePlayer.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::GameModes::TargetRange {

// The target range's player; its provider publishes it.
class TargetRangePlayer : public Training::TrainingModePlayer {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangePlayer")
};

class TargetRangePlayerProvider final : public Shared::AbstractProvider<TargetRangePlayer> {
  TALVIK_TYPE("Talvik.GameModes.TargetRange.TargetRangePlayerProvider")
};

}  // namespace Talvik::GameModes::TargetRange
