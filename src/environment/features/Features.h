#pragma once

#include "engine/core/Component.h"
#include "engine/io/ZipArchive.h"

namespace Talvik::Features::HoleMap {

// The hole's trees; the tree stage fills it.
class Trees : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Trees")
};

// The hole's feature layers (foliage, rocks, trees). The load sequence calls it at its
// stage; until the feature loaders come, there is nothing to build and the stage succeeds.
class Features : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Features")
 public:
  virtual bool LoadFeatures(const engine::ZipArchive& zipFile);
  Trees* GetTrees() const { return _trees.get(); }

  engine::Ref<Trees> _trees;  // scene data
};

}  // namespace Talvik::Features::HoleMap
