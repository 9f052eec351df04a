#pragma once

#include <memory>
#include <vector>

#include "src/environment/features/FeatureParams.h"
#include "src/environment/features/FoliageSO.h"
#include "src/environment/features/GenericFeaturesSO.h"
#include "src/environment/features/RocksSO.h"
#include "src/environment/features/TreesSO.h"

namespace Talvik::Features::HoleMap::Dev {

// The feature tables and placements a baked hole was made from, kept for the baking tools;
// nothing reads or writes the lists yet.
struct BakedHoleUtils {
  static inline std::shared_ptr<const FoliageSO> FoliageSO;
  static inline std::shared_ptr<const TreesSO> TreesSO;
  static inline std::shared_ptr<const RocksSO> RocksSO;
  static inline std::shared_ptr<const GenericFeaturesSO> GenericFeaturesSO;
  static inline std::vector<FeatureParams> FoliageParameters;
  static inline std::vector<FeatureParams> TreeParameters;
  static inline std::vector<FeatureParams> RockParameters;
  static inline std::vector<FeatureParams> GenericFeatureParameters;
};

}  // namespace Talvik::Features::HoleMap::Dev
