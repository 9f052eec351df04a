#include "src/environment/features/Features.h"

namespace Talvik::Features::HoleMap {

bool Features::LoadFeatures(const engine::ZipArchive& zipFile) {
  const bool trees = !_trees || _trees->LoadTrees(zipFile);
  const bool foliage = !_foliage || _foliage->LoadFoliage(zipFile);
  const bool rocks = !_rocks || _rocks->LoadRocks(zipFile);
  const bool generic = !_genericFeatures || _genericFeatures->LoadGenericFeatures(zipFile);
  return trees && foliage && rocks && generic;
}

}  // namespace Talvik::Features::HoleMap
