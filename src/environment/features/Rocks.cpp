/*
 * Loads rock records from two entries of a zip archive and places a prefab for each record whose
 * id is mapped. LoadRocks gathers both lists before placing, so an InvalidResourceException while
 * reading either one leaves no rock placed. PlaceRock resolves the prefab, places it under the
 * rocks parent and applies the record's blending values.
 */
#include "src/environment/features/Rocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/environment/features/DracoFoliageLoader.h"
#include "src/environment/features/FeaturePlacement.h"
#include "src/shared/util/ExceptionText.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

bool Rocks::LoadRocks(const engine::ZipArchive& zipFile) {
  try {
    DracoFoliageLoader loader;
    std::vector<FeatureParams> records = loader.LoadFeatureParams(zipFile, RockDrc, false);
    std::vector<FeatureParams> expanded = loader.LoadFeatureParams(zipFile, ExpandedRockDrc, true);
    records.insert(records.end(), expanded.begin(), expanded.end());
    // Records with unmapped ids are skipped silently. Without a _rocksSO nothing is placed, yet
    // the result is still true.
    for (const FeatureParams& record : records)
      if (_rocksSO && _rocksSO->ContainsRocksId(record.ID)) PlaceRock(record);
    return true;
  } catch (const Shared::InvalidResourceException& e) {
    engine::Log::Error("Failed to load rocks: " + Shared::ExceptionText(e));
    return false;
  }
}

// Requires _rocksSO to be set; LoadRocks checks that before calling.
void Rocks::PlaceRock(const FeatureParams& record) {
  engine::PrefabRef prefab = _rocksSO->GetRockById(record.ID);
  if (!prefab) {
    engine::Log::Error("Missing prefab mapping for rock id " + std::to_string(record.ID) + ". Check mapping SO.");
    return;
  }
  engine::GameObject* rock = FeaturePlacement::Place(prefab, record, _rocksParent.get());
  if (!rock || !record.BlendingFeatures) return;
  // A property block sets these values per renderer, leaving the material shared with other rocks
  // unchanged.
  engine::MaterialPropertyBlock block;
  block.SetVector("_SurfaceNormal", {record.SurfaceNormal.x, record.SurfaceNormal.y, record.SurfaceNormal.z, 0.0f});
  block.SetColor("_GradientR", {record.GradientR.x, record.GradientR.y, record.GradientR.z, 1.0f});
  block.SetColor("_GradientG", {record.GradientG.x, record.GradientG.y, record.GradientG.z, 1.0f});
  for (engine::Renderer* renderer : rock->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetPropertyBlock(block);
}

}  // namespace Talvik::Features::HoleMap
