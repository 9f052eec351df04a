#include "tools/holebuilder/TerrainBuilder.h"

#include <cmath>
#include <map>

#include "tools/holebuilder/HoleBuildError.h"
#include "tools/holebuilder/MeshLayers.h"

namespace Talvik::Tools {

namespace {

// Collects cells of one layer into a mesh, sharing the grid vertices they
// use. The vertex map is shared between builders and left cleared.
class CellMeshBuilder {
 public:
  CellMeshBuilder(const HeightGrid& grid, std::vector<std::int64_t>& remap, bool withNormals,
                  std::optional<float> flatLevel)
      : _grid(grid), _remap(remap), _withNormals(withNormals), _flatLevel(flatLevel) {}

  void AddCell(std::int64_t cell) {
    const auto c = _grid.CellCorners(cell);
    const std::uint32_t v00 = Vertex(c[0]), v01 = Vertex(c[1]), v10 = Vertex(c[2]), v11 = Vertex(c[3]);
    _mesh.triangles.push_back({v00, v01, v10});
    _mesh.triangles.push_back({v10, v01, v11});
  }

  WorldMesh Take() {
    for (std::int64_t v : _used) _remap[v] = -1;
    _used.clear();
    return std::move(_mesh);
  }

 private:
  std::uint32_t Vertex(std::int64_t gridVertex) {
    std::int64_t& slot = _remap[gridVertex];
    if (slot < 0) {
      slot = static_cast<std::int64_t>(_mesh.positions.size());
      _used.push_back(gridVertex);
      Vec3f p = _grid.Position(gridVertex);
      if (_flatLevel) p.y = *_flatLevel;
      _mesh.positions.push_back(p);
      if (_withNormals) {
        _mesh.normals.push_back(_flatLevel ? Vec3f{0, 1, 0} : _grid.Normal(gridVertex));
        _mesh.uvs.push_back({p.x, p.z});
      }
    }
    return static_cast<std::uint32_t>(slot);
  }

  const HeightGrid& _grid;
  std::vector<std::int64_t>& _remap;
  bool _withNormals;
  std::optional<float> _flatLevel;
  std::vector<std::int64_t> _used;
  WorldMesh _mesh;
};

// One mesh made from grid cells.
struct CellLayer {
  std::string name;  // layer name; greens keep "Green" and are kept apart
  std::optional<float> level;
  std::int32_t under = -1;  // the layer that gets a water layer's ground
};

Vec3f Sub(Vec3f a, Vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vec3f Cross(Vec3f a, Vec3f b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Area-weighted vertex normals, front side as the winding gives it.
void AddNormals(WorldMesh& mesh) {
  std::vector<Vec3d> sums(mesh.positions.size());
  for (const Triangle& t : mesh.triangles) {
    const Vec3f n =
        Cross(Sub(mesh.positions[t[1]], mesh.positions[t[0]]), Sub(mesh.positions[t[2]], mesh.positions[t[0]]));
    for (std::uint32_t v : t) sums[v] = {sums[v].x + n.x, sums[v].y + n.y, sums[v].z + n.z};
  }
  mesh.normals.clear();
  for (const Vec3d& s : sums) {
    const double length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    mesh.normals.push_back(length > 1e-12 ? Vec3f{float(s.x / length), float(s.y / length), float(s.z / length)}
                                          : Vec3f{0, 1, 0});
  }
}

std::string SurfaceName(size_t s, const SurfaceSpec& surface) {
  return "terrain.surfaces[" + std::to_string(s) + "] (" + surface.layer + ")";
}

}  // namespace

TerrainBuilder::TerrainBuilder(const HoleDescription& description) : _description(description) {
  if (description.grid) _grid = std::make_unique<HeightGrid>(*description.grid, description.height);
}

std::optional<float> TerrainBuilder::GroundHeight(Vec2d p) const {
  if (!_grid) return std::nullopt;
  return _grid->GroundHeight(p);
}

std::vector<NamedMesh> TerrainBuilder::BuildLayers() const {
  std::map<std::string, WorldMesh, std::less<>> layers;
  std::vector<WorldMesh> greens;
  const auto& surfaces = _description.surfaces;

  if (_grid) {
    // The cell layers: rough first, then one per green surface and one per
    // other tiling layer; water layers bring their under layer along.
    std::vector<CellLayer> cellLayers{{std::string(kRoughLayer), std::nullopt, -1}};
    std::vector<std::int32_t> layerOfSurface(surfaces.size(), -1);
    auto findLayer = [&](std::string_view name) {
      for (size_t l = 0; l < cellLayers.size(); ++l) {
        if (cellLayers[l].name == name && name != kGreenLayer) return static_cast<std::int32_t>(l);
      }
      cellLayers.push_back({std::string(name), std::nullopt, -1});
      return static_cast<std::int32_t>(cellLayers.size() - 1);
    };
    for (size_t s = 0; s < surfaces.size(); ++s) {
      const MeshLayer* layer = FindMeshLayer(surfaces[s].layer);
      if (layer->kind == SurfaceKind::Overlay) continue;
      const std::int32_t l = findLayer(layer->name);
      layerOfSurface[s] = l;
      if (layer->kind != SurfaceKind::Water) continue;
      const float level = static_cast<float>(*surfaces[s].level);
      if (cellLayers[l].level && *cellLayers[l].level != level) {
        throw HoleBuildError(SurfaceName(s, surfaces[s]) + ": every " + surfaces[s].layer +
                             " surface needs the same level");
      }
      cellLayers[l].level = level;
      const std::int32_t under = findLayer(layer->underLayer);
      cellLayers[l].under = under;
    }

    // Painter's order: a later surface takes the cells of earlier ones.
    std::vector<std::int32_t> cellLayerOf(static_cast<size_t>(_grid->CellCount()), 0);
    std::vector<std::int32_t> cellSurface(cellLayerOf.size(), -1);
    std::map<std::string, std::vector<bool>, std::less<>> overlays;
    for (size_t s = 0; s < surfaces.size(); ++s) {
      std::vector<bool>* overlay = nullptr;
      if (layerOfSurface[s] < 0) {
        overlay = &overlays[surfaces[s].layer];
        overlay->resize(cellLayerOf.size());
      }
      Vec2d min, max;
      surfaces[s].shape.Bounds(min, max);
      std::int32_t i0, i1, j0, j1;
      _grid->CellRange(min, max, i0, i1, j0, j1);
      bool coversAny = false;
      for (std::int32_t j = j0; j <= j1; ++j) {
        for (std::int32_t i = i0; i <= i1; ++i) {
          const std::int64_t cell = static_cast<std::int64_t>(j) * _grid->CellsX() + i;
          if (!surfaces[s].shape.Contains(_grid->CellCenter(cell))) continue;
          coversAny = true;
          if (overlay) {
            (*overlay)[cell] = true;
          } else {
            cellLayerOf[cell] = layerOfSurface[s];
            cellSurface[cell] = static_cast<std::int32_t>(s);
          }
        }
      }
      if (!coversAny) throw HoleBuildError(SurfaceName(s, surfaces[s]) + " covers no grid cell");
    }
    std::vector<bool> keepsCells(surfaces.size(), false);
    for (std::int32_t s : cellSurface) {
      if (s >= 0) keepsCells[s] = true;
    }
    for (size_t s = 0; s < surfaces.size(); ++s) {
      if (layerOfSurface[s] >= 0 && !keepsCells[s]) {
        throw HoleBuildError(SurfaceName(s, surfaces[s]) + " is covered by the surfaces after it");
      }
    }

    std::vector<std::int64_t> remap(static_cast<size_t>(_grid->VertexCount()), -1);
    CellMeshBuilder physics(*_grid, remap, false, std::nullopt);
    for (std::int64_t cell = 0; cell < _grid->CellCount(); ++cell) physics.AddCell(cell);
    layers.emplace(kPhysicsLayer, physics.Take());

    for (size_t l = 0; l < cellLayers.size(); ++l) {
      const auto layer = static_cast<std::int32_t>(l);
      CellMeshBuilder builder(*_grid, remap, true, cellLayers[l].level);
      for (std::int64_t cell = 0; cell < _grid->CellCount(); ++cell) {
        const std::int32_t owner = cellLayerOf[cell];
        if (owner == layer || cellLayers[owner].under == layer) builder.AddCell(cell);
      }
      WorldMesh mesh = builder.Take();
      if (mesh.triangles.empty()) throw HoleBuildError("terrain: no grid cell is left for the " + cellLayers[l].name);
      if (cellLayers[l].name == kGreenLayer) {
        greens.push_back(std::move(mesh));
      } else {
        layers.emplace(cellLayers[l].name, std::move(mesh));
      }
    }
    for (auto& [name, cells] : overlays) {
      CellMeshBuilder builder(*_grid, remap, true, std::nullopt);
      for (std::int64_t cell = 0; cell < _grid->CellCount(); ++cell) {
        if (cells[cell]) builder.AddCell(cell);
      }
      layers.emplace(name, builder.Take());
    }
  }

  for (size_t m = 0; m < _description.meshes.size(); ++m) {
    const MeshSpec& spec = _description.meshes[m];
    WorldMesh mesh = spec.mesh;
    if (spec.layer == kPhysicsLayer) {
      mesh.normals.clear();
    } else {
      if (mesh.normals.empty()) AddNormals(mesh);
      mesh.uvs.clear();
      for (const Vec3f& p : mesh.positions) mesh.uvs.push_back({p.x, p.z});
    }
    if (spec.layer == kGreenLayer) {
      greens.push_back(std::move(mesh));
    } else if (!layers.emplace(spec.layer, std::move(mesh)).second) {
      throw HoleBuildError("terrain.meshes[" + std::to_string(m) + "]: layer " + spec.layer +
                           " is already given by the grid or another mesh");
    }
  }

  for (std::string_view required : {kPhysicsLayer, kRoughLayer, kTeeboxLayer}) {
    if (!layers.count(required)) throw HoleBuildError("terrain: the hole needs a " + std::string(required) + " layer");
  }
  if (greens.size() > static_cast<size_t>(kMaxGreens)) {
    throw HoleBuildError("terrain: at most " + std::to_string(kMaxGreens) + " greens, found " +
                         std::to_string(greens.size()));
  }

  std::vector<NamedMesh> entries;
  for (const MeshLayer& layer : MeshLayers()) {
    if (layer.name == kGreenLayer) {
      for (size_t g = 0; g < greens.size(); ++g) {
        entries.push_back({"Green_" + std::to_string(g + 1) + ".drc", std::move(greens[g])});
      }
      continue;
    }
    auto it = layers.find(layer.name);
    if (it != layers.end()) entries.push_back({std::string(layer.name) + ".drc", std::move(it->second)});
  }
  return entries;
}

}  // namespace Talvik::Tools
