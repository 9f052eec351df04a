#pragma once

namespace Talvik::Scenes {

// Registers "TargetRangeScene": the shared range pieces with the target range's manager,
// player, aim, cameras and UI manager.
void RegisterTargetRangeScene();

}  // namespace Talvik::Scenes
