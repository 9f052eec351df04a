#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/features/GenericFeaturesSO.h"

namespace Talvik::Features::HoleMap {

struct FeatureParams;

// Other small features (posts, benches, signs) placed from their own cloud.
class GenericFeatures : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.GenericFeatures")
 public:
  static constexpr const char* GenericFeaturesDrc = "GenericFeatures.drc";

  bool LoadGenericFeatures(const engine::ZipArchive& zipFile);

  std::shared_ptr<GenericFeaturesSO> _genericFeaturesSO;   // scene data
  engine::Ref<engine::Transform> _genericFeaturesParent;   // scene data
};

}  // namespace Talvik::Features::HoleMap
