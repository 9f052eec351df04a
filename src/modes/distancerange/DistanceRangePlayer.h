#pragma once

#include "src/modes/training/TrainingModePlayer.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::GameModes::DistanceRange {

// The distance range's player: every ball is placed where it stands.
class DistanceRangePlayer : public Training::TrainingModePlayer {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangePlayer")
};

class DistanceRangePlayerProvider final : public Shared::AbstractProvider<DistanceRangePlayer> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangePlayerProvider")
};

}  // namespace Talvik::GameModes::DistanceRange
