#pragma once

#include "engine/core/Component.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/features/Foliage.h"
#include "src/environment/features/GenericFeatures.h"
#include "src/environment/features/Rocks.h"
#include "src/environment/features/Trees.h"

namespace Talvik::Features::HoleMap {

// The load sequence's features stage: trees, foliage, rocks, generic features, all four
// always run; true only when all four succeed.
class Features : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Features")
 public:
  virtual bool LoadFeatures(const engine::ZipArchive& zipFile);
  Trees* GetTrees() const { return _trees.get(); }

  engine::Ref<Trees> _trees;                      // scene data
  engine::Ref<Foliage> _foliage;                  // scene data
  engine::Ref<Rocks> _rocks;                      // scene data
  engine::Ref<GenericFeatures> _genericFeatures;  // scene data
};

}  // namespace Talvik::Features::HoleMap
