#pragma once

namespace Talvik::Scenes {

// Registers "DistanceRangeScene": the shared range pieces with the distance range's manager,
// player, target, targeting camera, map labels and UI manager.
void RegisterDistanceRangeScene();

}  // namespace Talvik::Scenes
