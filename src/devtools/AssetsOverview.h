#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "src/environment/features/FoliageSO.h"
#include "src/environment/features/RocksSO.h"
#include "src/environment/features/ShadowBaker.h"
#include "src/environment/features/TreesSO.h"

namespace Talvik::Features::HoleMap::Dev {

// A gallery of the feature templates: a column per tree id with its four tiers, then a row
// of foliage and a row of rocks, laid out from the corner of a ground plane.
class AssetsOverview : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Dev.AssetsOverview")
 public:
  static constexpr float ColumnSpacing = 30.0f;
  static constexpr float TierSpacing = 40.0f;
  static constexpr float FoliageRowAfterTrees = 200.0f;
  static constexpr float RowSpacing = 40.0f;

  // Scene data.
  engine::Ref<engine::Transform> _ground;
  std::shared_ptr<const TreesSO> _trees;
  std::shared_ptr<const FoliageSO> _foliage;
  std::shared_ptr<const RocksSO> _rocks;
  int _minId = 0;
  int _maxId = 999;

  void Initialize();
};

// Lays out every gallery of the scene at start, then bakes the blob shadows under them.
class AssetsOverviewController : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Dev.AssetsOverviewController")
 public:
  engine::Ref<ShadowBaker> _shadowBaker;  // scene data

 protected:
  void Start() override;
};

}  // namespace Talvik::Features::HoleMap::Dev
