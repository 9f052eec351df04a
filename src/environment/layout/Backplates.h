#pragma once

#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap {

// The backplate templates of a biome look, in three height classes of two each.
struct Backplates {
  float MediumTerrainHeight = 65.0f;
  float HighTerrainHeight = 100.0f;
  engine::PrefabRef BackplatePrefabHighA, BackplatePrefabHighB;
  engine::PrefabRef BackplatePrefabMediumA, BackplatePrefabMediumB;
  engine::PrefabRef BackplatePrefabLowA, BackplatePrefabLowB;
};

}  // namespace Talvik::Features::HoleMap
