#include "src/scenes/RangeScenes.h"

#include "engine/core/Scene.h"
#include "src/modes/training/TrainingModeNativeInterface.h"

namespace Talvik::Scenes {

using GameModes::Training::TrainingModeNativeInterface;

void RegisterRangeScenes() {
  for (const char* name : {TrainingModeNativeInterface::LoadingSceneName, TrainingModeNativeInterface::TargetRangeSceneName,
                           TrainingModeNativeInterface::DistanceRangeSceneName}) {
    if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
  }
}

}  // namespace Talvik::Scenes
