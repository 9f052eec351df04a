/*
 * Holds the greens of a hole and answers lookups by index or by world position. Loading hands each
 * finished green to OnGreenMeshObjectLoaded, which fills two parallel lists, so one index names
 * the same green in both. Until LoadMeshes has run, the lists are empty and lookups find nothing.
 */
#include "src/environment/terrain/Greens.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/terrain/TerrainMeshLoader.h"
#include "src/shared/util/MeshExtrusion.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::HoleMap {

engine::GameObject* Greens::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _greens[static_cast<std::size_t>(index)].get();
}

// Compares object identity with the sampled hit, so a hit on a green's child object doesn't count
// as the green itself.
bool Greens::Envelops(const engine::Vector3& worldPosition) const {
  engine::GameObject* hit = nullptr;
  if (!Shared::TerrainUtil::SampleTerrain(worldPosition, hit) || !hit) return false;
  for (const auto& green : _greens)
    if (green.get() == hit) return true;
  return false;
}

engine::MeshRenderer* Greens::GetMeshRenderer(int greenIndex) const {
  if (greenIndex < 0 || greenIndex >= static_cast<int>(_greenMeshesRenderers.size())) {
    engine::Log::Warning("Invalid Green index: " + std::to_string(greenIndex));
    return nullptr;
  }
  return _greenMeshesRenderers[static_cast<std::size_t>(greenIndex)].get();
}

void Greens::LoadMeshes(const engine::ZipArchive& zipFile, std::shared_ptr<engine::Material> material) {
  TerrainMeshLoader().LoadNumberedMeshes(zipFile, FileName, false, _greenPrefab, transform(), std::move(material),
                                         [this](engine::GameObject* green) { OnGreenMeshObjectLoaded(green); });
}

void Greens::OnGreenMeshObjectLoaded(engine::GameObject* green) {
  _greens.emplace_back(green);
  // Added even if the green has no renderer; leaving it out would shift the indices of later
  // greens against _greens.
  _greenMeshesRenderers.emplace_back(green->GetComponent<engine::MeshRenderer>());
  // A tall wall on the green-area layer around the green's outline.
  engine::GameObject* area = engine::Instantiate(_greenAreaPrefab, green->transform());
  // The loader sets the filter's mesh before it calls back, so the outline is available here.
  auto* filter = green->GetComponent<engine::MeshFilter>();
  if (area && filter && filter->sharedMesh())
    Shared::MeshExtrusion::ExtrudeEdgeMesh(*filter->sharedMesh(), *area, Shared::MeshExtrusion::DefaultTopExtrusion,
                                           Shared::MeshExtrusion::DefaultBottomExtrusion);
}

}  // namespace Talvik::Features::HoleMap
