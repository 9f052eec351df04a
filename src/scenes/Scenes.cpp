#include "src/scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "src/shared/host/VersionLogging.h"

namespace Talvik::Scenes {

void RegisterAll() {
  RegisterFirstScene();
  engine::Runtime::ClearStartupHooks();
  engine::Runtime::AddStartupHook(&Shared::VersionLogging::LogVersion);
}

}  // namespace Talvik::Scenes
