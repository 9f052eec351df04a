#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace Talvik::Features::HoleMap {

// The twenty layer materials of a biome look.
struct TerrainMaterials {
  using MaterialRef = std::shared_ptr<engine::Material>;
  MaterialRef Rough, Teebox, Fairway, Green, Bunker, CartPath, Rough2, Lake, Stream, Ocean, Beach, UnderWater,
      UnderOcean, AdjGreen, AdjBunker, AdjFairway, AdjTeebox, Bridge, Cliff, InlandCliff;
};

}  // namespace Talvik::Features::HoleMap
