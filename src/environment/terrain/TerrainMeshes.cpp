#include "src/environment/terrain/TerrainMeshes.h"

namespace Talvik::Features::HoleMap {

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
  map[TerrainMesh::Green] = _greens ? engine::Ref<engine::GameObject>(_greens->gameObject()) : nullptr;
  map[TerrainMesh::Cliff] = _cliff;
  map[TerrainMesh::InlandCliff] = _inlandCliff;
  map[TerrainMesh::PlayArea] = _playArea;
}

engine::GameObject* TerrainMeshes::GetTerrainMeshObject(TerrainMesh terrainMesh) const {
  auto it = _terrainMeshEnumDictionary.find(terrainMesh);
  return it == _terrainMeshEnumDictionary.end() ? nullptr : it->second.get();
}

}  // namespace Talvik::Features::HoleMap
