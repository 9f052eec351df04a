/*
 * Reads the generic feature cloud and puts a copy of the mapped template under the parent for each
 * record it can resolve. The cloud is read in full before the first placement, so an
 * InvalidResourceException from the loader leaves nothing half placed and makes the load return
 * false.
 */
#include "src/environment/features/GenericFeatures.h"

#include "engine/core/Log.h"
#include "src/environment/features/DracoFoliageLoader.h"
#include "src/environment/features/FeaturePlacement.h"
#include "src/shared/util/ExceptionText.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

bool GenericFeatures::LoadGenericFeatures(const engine::ZipArchive& zipFile) {
  try {
    const std::vector<FeatureParams> records =
        DracoFoliageLoader().LoadFeatureParams(zipFile, GenericFeaturesDrc, false);
    for (const FeatureParams& record : records) {
      // An id outside the table is passed over without a log line, while a known id with no
      // template is logged; neither fails the load.
      if (!_genericFeaturesSO || !_genericFeaturesSO->ContainsGenericFeaturesId(record.ID)) continue;
      engine::PrefabRef prefab = _genericFeaturesSO->GetGenericFeatureById(record.ID);
      if (!prefab) {
        engine::Log::Error("Missing prefab mapping for genericFeatures id " + std::to_string(record.ID) +
                           ". Check mapping SO.");
        continue;
      }
      FeaturePlacement::Place(prefab, record, _genericFeaturesParent.get());
    }
    return true;
  } catch (const Shared::InvalidResourceException& e) {
    engine::Log::Error("Failed to load GenericFeature: " + Shared::ExceptionText(e));
    return false;
  }
}

}  // namespace Talvik::Features::HoleMap
