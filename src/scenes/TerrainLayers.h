#pragma once

#include "engine/core/Transform.h"
#include "src/environment/terrain/TerrainMeshes.h"

namespace Talvik::Scenes {

// Scene data of a hole's terrain: one prepared object per layer (filter, renderer where it is
// drawn, mesh collider where it is hit, surface tag and physics layer) and the green templates.
Features::HoleMap::TerrainMeshes* BuildTerrainLayers(engine::Transform* parent = nullptr);

}  // namespace Talvik::Scenes
