#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/holebuilder/Geometry.h"
#include "tools/holebuilder/HeightGrid.h"
#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Tools {

struct NamedMesh {
  std::string entryName;  // "Rough.drc", "Green_2.drc", ...
  WorldMesh mesh;
};

// Turns the terrain of a description into the layer meshes of the archive:
// the ground is shared out among the surfaces along their outlines, explicit
// meshes are added, and the required layers are checked.
class TerrainBuilder {
 public:
  explicit TerrainBuilder(const HoleDescription& description);

  // Every mesh entry (terrain layers and backplate) in archive order.
  std::vector<NamedMesh> BuildLayers() const;

  // Ground height under p from the grid; none without a grid or outside it.
  std::optional<float> GroundHeight(Vec2d p) const;

 private:
  const HoleDescription& _description;
  std::unique_ptr<HeightGrid> _grid;
};

}  // namespace Talvik::Tools
