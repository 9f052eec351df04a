#pragma once

#include "engine/core/Component.h"

namespace Talvik::GameModes::Training {

// The receiver of the host's "TrainingMode" messages. Its messages arrive with the range modes.
class TrainingModeNativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Training.TrainingModeNativeInterface")
 public:
  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::GameModes::Training
