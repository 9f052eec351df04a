#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/ZipArchive.h"
#include "engine/render/Renderer.h"
#include "src/environment/terrain/Greens.h"
#include "src/environment/terrain/TerrainMaterials.h"
#include "src/environment/terrain/TerrainMesh.h"

namespace Talvik::Features::HoleMap {

// The hole's terrain layer objects, prepared in the scene, by layer id.
class TerrainMeshes : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.TerrainMeshes")
 public:
  static constexpr float TreeAreaExtrusionTop = 100.0f;
  static constexpr float TreeAreaExtrusionBottom = 20.0f;
  static constexpr float IslandExtrusionTop = 150.0f;
  static constexpr float IslandExtrusionBottom = 50.0f;

  // Scene data.
  engine::Ref<engine::GameObject> _physicsMesh, _rough, _teebox, _fairway, _bunker, _cartpath, _rough2, _lake, _stream,
      _ocean, _oceanBeachOverlay, _beach, _underWater, _underOcean, _adjGreen, _adjBunker, _adjFairway, _adjTeebox,
      _scoringOverlay, _chippingOverlay, _bridge, _dryLeaves, _treeArea, _treeAreaExtruded, _islandExtruded, _island,
      _playArea, _cliff, _inlandCliff;
  engine::Ref<Greens> _greens;

  // Every row of the layer table in order; a resource error stops the stage there, is logged
  // as "Failed to load terrain meshes: " with its text, and gives false.
  bool LoadTerrain(const engine::ZipArchive& zipFile, const TerrainMaterials& materials);

  engine::GameObject* GetTerrainMeshObject(TerrainMesh terrainMesh) const;
  // The object's own renderer, else every mesh renderer among its children.
  std::vector<engine::MeshRenderer*> GetTerrainMeshRenderers(TerrainMesh terrainMesh) const;
  Greens* GetGreens() const { return _greens.get(); }
  bool PlayAreaMeshLoaded() const { return _playAreaMeshLoaded; }

 protected:
  void Awake() override;

 private:
  void LoadRows(const engine::ZipArchive& zipFile, const TerrainMaterials& materials);
  void ExtrudeInto(engine::GameObject* source, engine::GameObject* target, float top, float bottom);
  std::map<TerrainMesh, engine::Ref<engine::GameObject>> _terrainMeshEnumDictionary;
  bool _playAreaMeshLoaded = false;
};

}  // namespace Talvik::Features::HoleMap
