/*
 * Places two distant-scenery objects under this component and gives both the one mesh read from
 * the hole's archive. LoadBackplate decodes the mesh and passes it to InstantiateBackplates, which
 * picks the template pair by map height.
 */
#include "src/environment/layout/BackplateLoader.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

bool BackplateLoader::LoadBackplate(const engine::ZipArchive& zipFile, const Backplates& backplates,
                                    const HolemapInfo* holemapInfo) {
  // Instantiation happens in the callback, so a resource error raised there while loading also
  // ends as false. Other exception types pass through to the caller.
  try {
    DracoLoader::LoadDracoMesh(zipFile, FileName, false, true, [&](const std::shared_ptr<engine::Mesh>& mesh) {
      InstantiateBackplates(holemapInfo, backplates, mesh);
    });
    return true;
  } catch (const Shared::InvalidResourceException&) {
    return false;
  }
}

void BackplateLoader::InstantiateBackplates(const HolemapInfo* holemapInfo, const Backplates& backplates,
                                            const std::shared_ptr<engine::Mesh>& mesh) {
  const float h = holemapInfo ? holemapInfo->MapSize.y : 0.0f;
  // The limits are inclusive. With the default heights of 65 and 100, a map of height 100 is high,
  // 65 is medium and 64 is low. Without map info the height counts as 0, which is low.
  const bool high = h >= backplates.HighTerrainHeight;
  const bool medium = !high && h >= backplates.MediumTerrainHeight;
  const engine::PrefabRef& a = high ? backplates.BackplatePrefabHighA
                                    : medium ? backplates.BackplatePrefabMediumA : backplates.BackplatePrefabLowA;
  const engine::PrefabRef& b = high ? backplates.BackplatePrefabHighB
                                    : medium ? backplates.BackplatePrefabMediumB : backplates.BackplatePrefabLowB;
  for (const engine::PrefabRef* prefab : {&a, &b}) {
    engine::GameObject* copy = engine::Instantiate(*prefab, transform());
    if (!copy) continue;
    auto* filter = copy->GetComponent<engine::MeshFilter>();
    if (!filter) throw Shared::InvalidResourceException("Backplate template " + copy->name() + " has no mesh filter.");
    // Without a mesh the copy keeps whatever its template carries.
    if (mesh) filter->SetSharedMesh(mesh);
  }
}

}  // namespace Talvik::Features::HoleMap
