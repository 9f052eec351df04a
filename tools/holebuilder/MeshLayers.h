#pragma once
// The mesh entries of a hole archive, in the order the terrain loader reads
// them, followed by the backplate. A layer's entry is its name + ".drc"; the
// greens are numbered ("Green_1.drc" ...).

#include <string_view>
#include <vector>

namespace Talvik::Tools {

enum class SurfaceKind {
  Tiling,   // claims the ground inside its shape from the layers before it
  Water,    // tiling, drawn flat at a water level; the ground goes to its under layer
  Overlay,  // covers its shape without claiming ground (play area, tree areas, overlays)
  MeshOnly  // only as an explicit mesh
};

struct MeshLayer {
  std::string_view name;
  SurfaceKind kind;
  std::string_view underLayer;  // water layers only
};

inline constexpr std::string_view kPhysicsLayer = "PhysicsMesh";
inline constexpr std::string_view kRoughLayer = "Rough";
inline constexpr std::string_view kTeeboxLayer = "Teebox";
inline constexpr std::string_view kGreenLayer = "Green";
inline constexpr int kMaxGreens = 24;  // the loader reads Green_1 to Green_24

const std::vector<MeshLayer>& MeshLayers();
const MeshLayer* FindMeshLayer(std::string_view name);

}  // namespace Talvik::Tools
