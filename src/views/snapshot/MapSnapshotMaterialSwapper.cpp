/*
 * Dresses the listed terrain renderers for a snapshot and undresses them afterwards, dimming the
 * scoring rings in between. The first swap fills two parallel lists per override, renderers and
 * their own materials; both halves then walk these lists by the same index. The calls must come in
 * pairs, pre then post, or the snapshot look stays on the terrain. OnEnable also ties the pair to
 * the global camera events.
 */
#include "src/views/snapshot/MapSnapshotMaterialSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Features::MapView {

namespace {

HoleMap::IHoleMap* LoadedHoleMap() { return HoleMap::HoleMapProvider::Instance(); }

// The flag is set before the lookup, so the search is made once per override even when no terrain
// is found. Null renderers are skipped before either list grows, which keeps the indexes of both
// lists in step.
void Initialize(MaterialOverride& o) {
  o._initialized = true;
  HoleMap::IHoleMap* holeMap = LoadedHoleMap();
  HoleMap::TerrainMeshes* terrain = holeMap ? holeMap->Terrain() : nullptr;
  if (!terrain) return;
  for (engine::MeshRenderer* renderer : terrain->GetTerrainMeshRenderers(o._terrainMesh)) {
    if (!renderer) continue;
    o._renderers.emplace_back(renderer);
    o._materials.push_back(renderer->sharedMaterials());
  }
}

}  // namespace

void MapSnapshotMaterialSwapper::OnCameraPreRender() {
  HoleMap::IHoleMap* holeMap = LoadedHoleMap();
  const HoleMap::HolemapInfo* info = holeMap ? holeMap->HolemapInfo() : nullptr;
  const int oceanVersion = info ? info->OceanVersion : 0;
  for (MaterialOverride& o : _materialOverrides) {
    if (!o._initialized) Initialize(o);
    // A version of 2025 takes the enhanced material if one is set; 2024, or the 0 used when there
    // is no hole info, takes _newMaterial.
    const std::shared_ptr<engine::Material> material = o.MaterialFor(oceanVersion);
    for (std::size_t i = 0; i < o._renderers.size(); ++i) {
      engine::MeshRenderer* renderer = o._renderers[i].get();
      if (!renderer) continue;
      if (!o._useReflectionProbes) renderer->reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
      // The slot count is kept, so a renderer with three materials gets the same one three times.
      // A renderer with none still gets one slot.
      std::vector<std::shared_ptr<engine::Material>> swapped(std::max<std::size_t>(o._materials[i].size(), 1), material);
      renderer->SetSharedMaterials(std::move(swapped));
    }
  }
  Shared::ShaderGlobalsUtil::TemporarilyScaleScoringRingsOpacity(_snapshotScoringRingsOpacity);
}

void MapSnapshotMaterialSwapper::OnCameraPostRender() {
  for (MaterialOverride& o : _materialOverrides) {
    for (std::size_t i = 0; i < o._renderers.size(); ++i) {
      engine::MeshRenderer* renderer = o._renderers[i].get();
      if (!renderer) continue;
      if (!o._useReflectionProbes) renderer->reflectionProbeUsage = engine::ReflectionProbeUsage::BlendProbes;
      renderer->SetSharedMaterials(o._materials[i]);
    }
  }
  Shared::ShaderGlobalsUtil::RestoreScoringRingsOpacity();
}

void MapSnapshotMaterialSwapper::OnEnable() {
  // The event is global and passes the camera being rendered, so the test leaves other objects'
  // cameras alone.
  _preRender = engine::Camera::onPreRender().Add(this, [this](engine::Camera* camera) {
    if (camera && camera->gameObject() == gameObject()) OnCameraPreRender();
  });
  _postRender = engine::Camera::onPostRender().Add(this, [this](engine::Camera* camera) {
    if (camera && camera->gameObject() == gameObject()) OnCameraPostRender();
  });
}

void MapSnapshotMaterialSwapper::OnDisable() {
  engine::Camera::onPreRender().Remove(_preRender);
  engine::Camera::onPostRender().Remove(_postRender);
}

}  // namespace Talvik::Features::MapView
