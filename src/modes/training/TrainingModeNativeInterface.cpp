#include "src/modes/training/TrainingModeNativeInterface.h"

namespace Talvik::GameModes::Training {

const engine::MessageTable* TrainingModeNativeInterface::Messages() const {
  static const auto table = engine::MessageTable::Of<TrainingModeNativeInterface>({});
  return &table;
}

}  // namespace Talvik::GameModes::Training
