#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/environment/terrain/TerrainMesh.h"

namespace Talvik::Features::MapView {

// A terrain layer's snapshot look: its renderers wear another material while a snapshot
// renders. The renderers and their materials are found and remembered at the first swap.
struct MaterialOverride {
  HoleMap::TerrainMesh _terrainMesh = HoleMap::TerrainMesh::PhysicsMesh;
  bool _useReflectionProbes = true;
  std::shared_ptr<engine::Material> _newMaterial;
  std::shared_ptr<engine::Material> _enhancedMaterial;  // optional: holes of the newer ocean

  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  std::vector<std::vector<std::shared_ptr<engine::Material>>> _materials;
  bool _initialized = false;

  // The snapshot material for a hole of that ocean version.
  std::shared_ptr<engine::Material> MaterialFor(int oceanVersion) const {
    return _enhancedMaterial && oceanVersion > EnhancedOceanVersion ? _enhancedMaterial : _newMaterial;
  }
  static constexpr int EnhancedOceanVersion = 2024;
};

// Swaps the terrain layers' snapshot materials in before a snapshot renders and back after,
// and fades the scoring rings meanwhile. Bound to the snapshot's render events; the same runs
// around its own object's camera, when it has one.
class MapSnapshotMaterialSwapper : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapSnapshotMaterialSwapper")
 public:
  std::vector<MaterialOverride> _materialOverrides;  // scene data
  float _snapshotScoringRingsOpacity = 0.3f;

  void OnCameraPreRender();
  void OnCameraPostRender();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _preRender, _postRender;
};

}  // namespace Talvik::Features::MapView
