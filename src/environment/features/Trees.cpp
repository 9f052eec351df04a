/*
 * Reads a hole's tree records from its archive and places an object for those whose id the mapping
 * knows. LoadTrees filters the records and passes them to PlaceTree, which picks the prefab by
 * tier, places it and collects its billboard.
 */
#include "src/environment/features/Trees.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/environment/features/DracoFoliageLoader.h"
#include "src/environment/features/FeaturePlacement.h"
#include "src/environment/features/TreeBillboard.h"
#include "src/shared/util/ExceptionText.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

bool Trees::LoadTrees(const engine::ZipArchive& zipFile) {
  try {
    const std::vector<FeatureParams> records = DracoFoliageLoader().LoadFeatureParams(zipFile, TreeDrc, false);
    // Without a mapping every record is skipped and the load still succeeds. PlaceTree relies on
    // this check, since it uses _treesSO untested.
    for (const FeatureParams& record : records)
      if (_treesSO && _treesSO->ContainsTreeId(record.ID)) PlaceTree(record);
    return true;
  } catch (const Shared::InvalidResourceException& e) {
    engine::Log::Error("Failed to load trees: " + Shared::ExceptionText(e));
    return false;
  }
}

void Trees::PlaceTree(const FeatureParams& record) {
  engine::PrefabRef prefab = _treesSO->GetTreePrefabByIdAndTier(record.ID, record.Tier);
  // The lookup has already tried tier 1, so null means a tier outside 1 to 4, an unmapped id or a
  // failed fallback.
  if (!prefab) {
    engine::Log::Error("Missing prefab mapping for tree id " + std::to_string(record.ID) + ". Check mapping SO.");
    return;
  }
  engine::GameObject* tree = FeaturePlacement::Place(prefab, record, _treesParent.get(), VerticalOffset);
  if (!tree) return;
  FeaturePlacement::ApplyBlobShadow(*tree, record.ShadowIntensity);
  if (TreeBillboard* billboard = tree->GetComponent<TreeBillboard>()) _billboards.push_back(billboard);
}

}  // namespace Talvik::Features::HoleMap
