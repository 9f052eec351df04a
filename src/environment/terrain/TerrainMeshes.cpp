/*
 * Loads the terrain layers of a hole into their scene objects and finds those objects by layer id.
 * Awake builds the id table from the scene references, and the lookups depend on it. LoadTerrain
 * works on the references directly, running through a fixed list of files and turning an invalid
 * resource into a false result. Some layers get a follow-up step once their mesh is in place, such
 * as extruding walls into a second object.
 */
#include "src/environment/terrain/TerrainMeshes.h"

namespace Talvik::Features::HoleMap {

// Copies the references as they are at this moment; one changed later is not seen by the lookups.
void TerrainMeshes::Awake() {
  auto& map = _terrainMeshEnumDictionary;
  map[TerrainMesh::PhysicsMesh] = _physicsMesh;
  map[TerrainMesh::Rough] = _rough;
  map[TerrainMesh::Teebox] = _teebox;
  map[TerrainMesh::Fairway] = _fairway;
  map[TerrainMesh::Bunker] = _bunker;
  map[TerrainMesh::Cartpath] = _cartpath;
  map[TerrainMesh::Rough2] = _rough2;
  map[TerrainMesh::Lake] = _lake;
  map[TerrainMesh::Stream] = _stream;
  map[TerrainMesh::Ocean] = _ocean;
  map[TerrainMesh::Beach] = _beach;
  map[TerrainMesh::UnderWater] = _underWater;
  map[TerrainMesh::UnderOcean] = _underOcean;
  map[TerrainMesh::AdjGreen] = _adjGreen;
  map[TerrainMesh::AdjBunker] = _adjBunker;
  map[TerrainMesh::AdjFairway] = _adjFairway;
  map[TerrainMesh::AdjTeebox] = _adjTeebox;
  map[TerrainMesh::ScoringOverlay] = _scoringOverlay;
  map[TerrainMesh::ChippingOverlay] = _chippingOverlay;
  map[TerrainMesh::Bridge] = _bridge;
  map[TerrainMesh::DryLeaves] = _dryLeaves;
  map[TerrainMesh::TreeArea] = _treeArea;
  map[TerrainMesh::TreeAreaExtruded] = _treeAreaExtruded;
  map[TerrainMesh::Island] = _island;
  map[TerrainMesh::IslandExtruded] = _islandExtruded;
  // The entry is the object that parents all greens, not a single green, so
  // GetTerrainMeshRenderers may have to collect from its children.
  map[TerrainMesh::Green] = _greens ? engine::Ref<engine::GameObject>(_greens->gameObject()) : nullptr;
  map[TerrainMesh::Cliff] = _cliff;
  map[TerrainMesh::InlandCliff] = _inlandCliff;
  map[TerrainMesh::PlayArea] = _playArea;
}

// Null covers both an id without an entry and a layer that the scene leaves empty.
engine::GameObject* TerrainMeshes::GetTerrainMeshObject(TerrainMesh terrainMesh) const {
  auto it = _terrainMeshEnumDictionary.find(terrainMesh);
  return it == _terrainMeshEnumDictionary.end() ? nullptr : it->second.get();
}

}  // namespace Talvik::Features::HoleMap

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/terrain/DracoLoader.h"
#include "src/environment/terrain/TerrainMeshLoader.h"
#include "src/shared/util/CollisionMesh.h"
#include "src/shared/util/ExceptionText.h"
#include "src/shared/util/InvalidResourceException.h"
#include "src/shared/util/MeshExtrusion.h"

namespace Talvik::Features::HoleMap {

// Only InvalidResourceException becomes false; other exceptions pass through. Nothing is rolled
// back, so layers assigned before the failure keep their new meshes.
bool TerrainMeshes::LoadTerrain(const engine::ZipArchive& zipFile, const TerrainMaterials& materials) {
  try {
    LoadRows(zipFile, materials);
    return true;
  } catch (const Shared::InvalidResourceException& e) {
    engine::Log::Error("Failed to load terrain meshes: " + Shared::ExceptionText(e));
    return false;
  }
}

void TerrainMeshes::LoadRows(const engine::ZipArchive& zip, const TerrainMaterials& m) {
  // Used for collision alone, so it bypasses TerrainMeshLoader and sets neither filter nor
  // material.
  DracoLoader::LoadDracoMesh(zip, "PhysicsMesh.drc", true, true, [this](const std::shared_ptr<engine::Mesh>& mesh) {
    if (_physicsMesh && mesh) Shared::CollisionMesh::Assign(*_physicsMesh, mesh);
  });

  const TerrainMeshLoader loader;
  // The two flags are whether the file is required and whether tangents are projected. Passing a
  // null material keeps the one on the object's renderer.
  auto row = [&](const char* file, bool required, bool tangents, const engine::Ref<engine::GameObject>& target,
                 const TerrainMaterials::MaterialRef& material, TerrainMeshLoader::MeshObjectLoaded then = {}) {
    // A layer the scene does not hold is decoded (so bad data still fails) and dropped.
    loader.LoadMesh(zip, file, required, tangents, target.get(), material, then);
  };
  row("Rough.drc", true, false, _rough, m.Rough);
  row("Teebox.drc", true, false, _teebox, m.Teebox);
  // Greens may be spread over numbered files, so they have their own loader. Unlike the rows,
  // their files are not decoded at all when the scene has no Greens.
  if (_greens) _greens->LoadMeshes(zip, m.Green);
  row("Fairway.drc", false, false, _fairway, m.Fairway);
  row("Lake.drc", false, false, _lake, m.Lake);
  row("Stream.drc", false, false, _stream, m.Stream);
  row("UnderWater.drc", false, false, _underWater, m.UnderWater);
  row("AdjGreen.drc", false, false, _adjGreen, m.AdjGreen);
  row("AdjFairway.drc", false, false, _adjFairway, m.AdjFairway);
  row("AdjTeebox.drc", false, false, _adjTeebox, m.AdjTeebox);
  row("ScoringOverlay.drc", false, false, _scoringOverlay, nullptr);
  row("ChippingOverlay.drc", false, false, _chippingOverlay, nullptr);
  row("Bridge.drc", false, false, _bridge, m.Bridge);
  row("PlayArea.drc", false, false, _playArea, nullptr, [this](engine::GameObject* playArea) {
    _playAreaMeshLoaded = playArea && Shared::CollisionMesh::HasMesh(*playArea);
    // As built the flag always reads false, so the golf queries take their fallback path.
    _playAreaMeshLoaded = false;
  });
  // The rows from here to InlandCliff ask for projected tangents.
  row("Rough2.drc", false, true, _rough2, m.Rough2);
  row("Bunker.drc", false, true, _bunker, m.Bunker);
  row("Cartpath.drc", false, true, _cartpath, m.CartPath);
  row("AdjBunker.drc", false, true, _adjBunker, m.AdjBunker);
  row("Beach.drc", false, true, _beach, m.Beach);
  row("UnderOcean.drc", false, true, _underOcean, m.UnderOcean);
  // Dry leaves have no material of their own and borrow that of the rough; the beach overlay below
  // likewise shares the ocean's.
  row("DryLeaves.drc", false, true, _dryLeaves, m.Rough);
  row("Cliff.drc", false, true, _cliff, m.Cliff);
  row("Ocean.drc", false, true, _ocean, m.Ocean);
  row("OceanBeachOverlay.drc", false, true, _oceanBeachOverlay, m.Ocean);
  row("InlandCliff.drc", false, true, _inlandCliff, m.InlandCliff);
  // The source layer must be assigned first, since ExtrudeInto reads its filter. Running it as the
  // callback ensures that, and skips it when the optional file gives no mesh. TreeArea works the
  // same way.
  row("IslandExt.drc", false, false, _island, nullptr, [this](engine::GameObject* island) {
    ExtrudeInto(island, _islandExtruded.get(), IslandExtrusionTop, IslandExtrusionBottom);
  });
  row("TreeArea.drc", false, false, _treeArea, nullptr, [this](engine::GameObject* treeArea) {
    ExtrudeInto(treeArea, _treeAreaExtruded.get(), TreeAreaExtrusionTop, TreeAreaExtrusionBottom);
  });
}

// Builds a wall from the source mesh in the target's own mesh. If either object, its filter or the
// source geometry is missing, it returns and leaves the target as it was.
void TerrainMeshes::ExtrudeInto(engine::GameObject* source, engine::GameObject* target, float top, float bottom) {
  auto* from = source ? source->GetComponent<engine::MeshFilter>() : nullptr;
  if (!from || !from->sharedMesh() || from->sharedMesh()->vertexCount() == 0 || !target) return;
  auto* to = target->GetComponent<engine::MeshFilter>();
  if (!to) return;
  const std::shared_ptr<engine::Mesh>& wall = to->mesh();
  Shared::MeshExtrusion::ExtrudeMesh(*from->sharedMesh(), *wall, top, bottom, true, false);
  // Follows the extrusion so that collision is given the finished wall.
  Shared::CollisionMesh::Assign(*target, wall);
}

// A renderer on the layer object itself wins and its children are then ignored. Otherwise
// renderers are gathered from below each child, as for the greens. The pointers are not owned, and
// the list is empty if the layer has no object.
std::vector<engine::MeshRenderer*> TerrainMeshes::GetTerrainMeshRenderers(TerrainMesh terrainMesh) const {
  engine::GameObject* go = GetTerrainMeshObject(terrainMesh);
  if (!go) return {};
  if (auto* own = go->GetComponent<engine::MeshRenderer>()) return {own};
  std::vector<engine::MeshRenderer*> out;
  for (const auto& child : go->Children())
    for (auto* r : child->GetComponentsInChildren<engine::MeshRenderer>(true)) out.push_back(r);
  return out;
}

}  // namespace Talvik::Features::HoleMap
