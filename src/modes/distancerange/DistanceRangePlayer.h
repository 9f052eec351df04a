#pragma once

#include "src/shared/settings/Player.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::GameModes::DistanceRange {

// The distance range's player: stands where every ball is placed.
class DistanceRangePlayer : public Shared::Player {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangePlayer")
 public:
  // To the hole's default player position.
  void Initialize();
};

class DistanceRangePlayerProvider : public Shared::AbstractProvider<DistanceRangePlayer> {
  TALVIK_TYPE("Talvik.GameModes.DistanceRange.DistanceRangePlayerProvider")
};

}  // namespace Talvik::GameModes::DistanceRange
