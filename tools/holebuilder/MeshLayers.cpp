/*
 * Holds the fixed table of mesh layers and looks up its rows by name. The terrain builder takes
 * from it both how a surface is treated and the order of the finished entries.
 */
#include "tools/holebuilder/MeshLayers.h"

namespace Talvik::Tools {

const std::vector<MeshLayer>& MeshLayers() {
  // Row order is output order, so moving a row moves its entry in the archive. Lake and Stream
  // name the same under layer, so the ground below both ends up in one UnderWater mesh.
  static const std::vector<MeshLayer> layers = {
      {"PhysicsMesh", SurfaceKind::MeshOnly, {}},
      {"Rough", SurfaceKind::Tiling, {}},
      {"Teebox", SurfaceKind::Tiling, {}},
      {"Green", SurfaceKind::Tiling, {}},
      {"Fairway", SurfaceKind::Tiling, {}},
      {"Lake", SurfaceKind::Water, "UnderWater"},
      {"Stream", SurfaceKind::Water, "UnderWater"},
      {"UnderWater", SurfaceKind::MeshOnly, {}},
      {"AdjGreen", SurfaceKind::Tiling, {}},
      {"AdjFairway", SurfaceKind::Tiling, {}},
      {"AdjTeebox", SurfaceKind::Tiling, {}},
      {"ScoringOverlay", SurfaceKind::Overlay, {}},
      {"ChippingOverlay", SurfaceKind::Overlay, {}},
      {"Bridge", SurfaceKind::MeshOnly, {}},
      {"PlayArea", SurfaceKind::Overlay, {}},
      {"Rough2", SurfaceKind::Tiling, {}},
      {"Bunker", SurfaceKind::Tiling, {}},
      {"Cartpath", SurfaceKind::Tiling, {}},
      {"AdjBunker", SurfaceKind::Tiling, {}},
      {"Beach", SurfaceKind::Tiling, {}},
      {"UnderOcean", SurfaceKind::MeshOnly, {}},
      {"DryLeaves", SurfaceKind::Tiling, {}},
      {"Cliff", SurfaceKind::Tiling, {}},
      {"Ocean", SurfaceKind::Water, "UnderOcean"},
      {"OceanBeachOverlay", SurfaceKind::Overlay, {}},
      {"InlandCliff", SurfaceKind::Tiling, {}},
      {"IslandExt", SurfaceKind::Overlay, {}},
      {"TreeArea", SurfaceKind::Overlay, {}},
      {"Backplate", SurfaceKind::MeshOnly, {}},
  };
  return layers;
}

// Matches the exact name, case included, and returns null for an unknown one. The pointer refers
// to the static table and stays valid while the program runs.
const MeshLayer* FindMeshLayer(std::string_view name) {
  for (const MeshLayer& layer : MeshLayers()) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

}  // namespace Talvik::Tools
