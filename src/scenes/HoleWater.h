#pragma once

#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/environment/water/OceanFeatures.h"

namespace Talvik::Scenes {

// The sea of the hole scene: the ocean plane (off until a hole with an ocean loads) and the
// ocean-features extension wired to the ocean layer and the water templates.
Features::Water::OceanFeatures* BuildHoleWater(engine::Transform* root, Features::HoleMap::TerrainMeshes* terrain,
                                               Features::HoleMap::HoleMap* holeMap);

}  // namespace Talvik::Scenes
