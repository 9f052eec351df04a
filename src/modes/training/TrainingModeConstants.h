#pragma once

#include "engine/core/Component.h"

namespace Talvik::GameModes::Training {

// The presentation defaults shared by the range practices' shot lists, trails and markers.
class TrainingModeConstants : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.TrainingModeConstants")
 public:
  static constexpr int DefaultMaxShotMarkerCount = 200;
  static constexpr int DefaultMaxShotTrailCount = 5;
  // Trails that are neither selected nor the newest.
  static constexpr float RecentTrailOpacity = 0.25f;
};

}  // namespace Talvik::GameModes::Training
