#pragma once

namespace Talvik::Scenes {

// The first scene: the component's persistent objects.
inline constexpr const char* FirstSceneName = "Startup";

// Registers every scene, template and start-up hook of the component with the engine.
// Idempotent; called before the runtime starts.
void RegisterAll();

void RegisterFirstScene();

}  // namespace Talvik::Scenes
