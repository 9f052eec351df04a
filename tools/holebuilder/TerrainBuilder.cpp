/*
 * Builds the named terrain meshes of a hole archive from a height grid, surface shapes and
 * explicit meshes. With a grid, surfaces first claim pieces of the ground in description order;
 * the claimed pieces are then gathered into one mesh per layer, with water layers also passing
 * their ground to an under layer. Explicit meshes join afterwards and may not replace a layer
 * already made. Last come the checks for required layers and the green count, and the output in
 * table order. A broken rule raises HoleBuildError.
 */
#include "tools/holebuilder/TerrainBuilder.h"

#include <cmath>
#include <map>

#include "tools/holebuilder/GroundPartition.h"
#include "tools/holebuilder/HoleBuildError.h"
#include "tools/holebuilder/MeshLayers.h"

namespace Talvik::Tools {

namespace {

constexpr double kSliverArea = 1e-8;  // square metres

// Collects pieces of the ground into one layer's mesh, sharing the points they use. The
// point map is shared between builders and left cleared.
class PieceMeshBuilder {
 public:
  // Expects remap to have a slot for each point of this partition, all at -1. A flatLevel replaces
  // the ground's heights and normals.
  PieceMeshBuilder(const GroundPartition& partition, std::vector<std::int64_t>& remap,
                   std::optional<float> flatLevel)
      : _partition(partition), _remap(remap), _flatLevel(flatLevel) {}

  void Add(const GroundPartition::Piece& piece) {
    // Slivers where an outline runs through a corner cover nothing.
    if (_partition.Area(piece) < kSliverArea) return;
    // Reached only by pieces that are kept, so points used by slivers alone never enter the mesh.
    _mesh.triangles.push_back({Vertex(piece.corners[0]), Vertex(piece.corners[1]), Vertex(piece.corners[2])});
  }

  // Resets just the slots this builder filled, so the next builder can reuse the map without
  // clearing all of it. The mesh is moved out, which ends the builder's use.
  WorldMesh Take() {
    for (std::uint32_t v : _used) _remap[v] = -1;
    _used.clear();
    return std::move(_mesh);
  }

 private:
  // Gives a ground point its index in this mesh, adding it on first use: points 40, 41, 57 become
  // 0, 1, 2, and a later triangle that uses 41 gets 1 again. Position, normal and uv are added
  // together, so their indices agree.
  std::uint32_t Vertex(std::uint32_t point) {
    std::int64_t& slot = _remap[point];
    if (slot < 0) {
      slot = static_cast<std::int64_t>(_mesh.positions.size());
      _used.push_back(point);
      const Vec3d& p = _partition.Position(point);
      const Vec3f position{static_cast<float>(p.x), _flatLevel ? *_flatLevel : static_cast<float>(p.y),
                           static_cast<float>(p.z)};
      _mesh.positions.push_back(position);
      _mesh.normals.push_back(_flatLevel ? Vec3f{0, 1, 0} : _partition.Normal(point));
      // Texture coordinates are the world x and z in metres, so they run on across layer borders.
      _mesh.uvs.push_back({position.x, position.z});
    }
    return static_cast<std::uint32_t>(slot);
  }

  const GroundPartition& _partition;
  std::vector<std::int64_t>& _remap;
  std::optional<float> _flatLevel;
  std::vector<std::uint32_t> _used;
  WorldMesh _mesh;
};

// The physics layer: the ground's own triangles, positions only.
WorldMesh PhysicsMesh(const GroundMesh& ground) {
  WorldMesh mesh;
  mesh.positions.reserve(ground.positions.size());
  for (const Vec3d& p : ground.positions) {
    mesh.positions.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
  }
  // Indices carry over as they are, because the positions were copied one for one in order.
  mesh.triangles = ground.triangles;
  return mesh;
}

// One mesh made from pieces of the ground.
struct GroundLayer {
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
    // The cross product is left unnormalised: its length is twice the triangle's area, which
    // provides the weighting. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), facing up.
    const Vec3f n =
        Cross(Sub(mesh.positions[t[1]], mesh.positions[t[0]]), Sub(mesh.positions[t[2]], mesh.positions[t[0]]));
    for (std::uint32_t v : t) sums[v] = {sums[v].x + n.x, sums[v].y + n.y, sums[v].z + n.z};
  }
  mesh.normals.clear();
  for (const Vec3d& s : sums) {
    const double length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    // A vertex in no triangle, or one whose sum cancels out, has no direction and gets straight
    // up.
    mesh.normals.push_back(length > 1e-12 ? Vec3f{float(s.x / length), float(s.y / length), float(s.z / length)}
                                          : Vec3f{0, 1, 0});
  }
}

std::string SurfaceName(size_t s, const SurfaceSpec& surface) {
  return "terrain.surfaces[" + std::to_string(s) + "] (" + surface.layer + ")";
}

}  // namespace

// Without a grid _grid stays null: GroundHeight then returns nothing and BuildLayers has only the
// explicit meshes.
TerrainBuilder::TerrainBuilder(const HoleDescription& description) : _description(description) {
  if (description.grid) _grid = std::make_unique<HeightGrid>(*description.grid, description.height);
}

std::optional<float> TerrainBuilder::GroundHeight(Vec2d p) const {
  if (!_grid) return std::nullopt;
  return _grid->GroundHeight(p);
}

std::vector<NamedMesh> TerrainBuilder::BuildLayers() const {
  std::map<std::string, WorldMesh, std::less<>> layers;
  // Kept apart from the map because several greens share one layer name; their order here decides
  // their numbers.
  std::vector<WorldMesh> greens;
  const auto& surfaces = _description.surfaces;

  if (_grid) {
    const GroundMesh& ground = _grid->Ground();
    layers.emplace(kPhysicsLayer, PhysicsMesh(ground));

    // The ground layers: rough first, then one per green surface and one per other tiling
    // layer; water layers bring their under layer along.
    std::vector<GroundLayer> groundLayers{{std::string(kRoughLayer), std::nullopt, -1}};
    // Stays -1 for overlays, which the claiming loop below uses to tell them from tiling surfaces.
    std::vector<std::int32_t> layerOfSurface(surfaces.size(), -1);
    auto findLayer = [&](std::string_view name) {
      for (size_t l = 0; l < groundLayers.size(); ++l) {
        // A green never matches, so each gets a new layer: surfaces Green, Fairway, Green, Fairway
        // map to layers 1, 2, 3, 2, with the rough at 0.
        if (groundLayers[l].name == name && name != kGreenLayer) return static_cast<std::int32_t>(l);
      }
      groundLayers.push_back({std::string(name), std::nullopt, -1});
      return static_cast<std::int32_t>(groundLayers.size() - 1);
    };
    for (size_t s = 0; s < surfaces.size(); ++s) {
      // Relies on each surface naming a layer of the table and each water surface having a level.
      const MeshLayer* layer = FindMeshLayer(surfaces[s].layer);
      if (layer->kind == SurfaceKind::Overlay) continue;
      const std::int32_t l = findLayer(layer->name);
      layerOfSurface[s] = l;
      if (layer->kind != SurfaceKind::Water) continue;
      const float level = static_cast<float>(*surfaces[s].level);
      // Surfaces of one water layer share a mesh and so one level: Lakes at 2 and 2.5 fail, while
      // a Lake at 2 and a Stream at 2.5 are fine.
      if (groundLayers[l].level && *groundLayers[l].level != level) {
        throw HoleBuildError(SurfaceName(s, surfaces[s]) + ": every " + surfaces[s].layer +
                             " surface needs the same level");
      }
      groundLayers[l].level = level;
      // findLayer may grow groundLayers, so elements are reached by index; a reference held across
      // the call could dangle.
      const std::int32_t under = findLayer(layer->underLayer);
      groundLayers[l].under = under;
    }

    // Painter's order: a later surface takes the ground of earlier ones. Overlays cover
    // their shapes on a partition of their own.
    GroundPartition tiling(ground);
    std::map<std::string, GroundPartition, std::less<>> overlays;
    for (size_t s = 0; s < surfaces.size(); ++s) {
      GroundPartition* partition = &tiling;
      // On the tiling the owner is the surface's index. On an overlay partition it is 0 for all,
      // so surfaces of the same overlay layer merge.
      std::int32_t owner = static_cast<std::int32_t>(s);
      if (layerOfSurface[s] < 0) {
        partition = &overlays.try_emplace(surfaces[s].layer, ground).first->second;
        owner = 0;
      }
      if (!(partition->Claim(surfaces[s].shape, owner) > 0)) {
        throw HoleBuildError(SurfaceName(s, surfaces[s]) + " covers no grid point");
      }
    }
    std::vector<bool> keepsGround(surfaces.size(), false);
    for (const GroundPartition::Piece& piece : tiling.Pieces()) {
      // Uses the same limit as PieceMeshBuilder, so a surface that passes is sure to put a
      // triangle into its mesh. A Bunker listed before a Fairway that covers it whole fails;
      // listed after it, it keeps its ground.
      if (piece.owner >= 0 && tiling.Area(piece) >= kSliverArea) keepsGround[piece.owner] = true;
    }
    for (size_t s = 0; s < surfaces.size(); ++s) {
      if (layerOfSurface[s] >= 0 && !keepsGround[s]) {
        throw HoleBuildError(SurfaceName(s, surfaces[s]) + " is covered by the surfaces after it");
      }
    }

    // Shared by the builders of all ground layers, as Take() leaves it at -1 again.
    std::vector<std::int64_t> remap(tiling.PointCount(), -1);
    for (size_t l = 0; l < groundLayers.size(); ++l) {
      const auto layer = static_cast<std::int32_t>(l);
      PieceMeshBuilder builder(tiling, remap, groundLayers[l].level);
      for (const GroundPartition::Piece& piece : tiling.Pieces()) {
        // From surface index to layer index; unclaimed ground goes to layer 0, the rough.
        const std::int32_t owner = piece.owner < 0 ? 0 : layerOfSurface[piece.owner];
        // A piece of water is added twice: flat at its level in the Lake mesh, and at ground
        // height in the UnderWater mesh.
        if (owner == layer || groundLayers[owner].under == layer) builder.Add(piece);
      }
      WorldMesh mesh = builder.Take();
      // In effect this guards the rough, since the check above has already shown that the surfaces
      // behind the other layers keep ground.
      if (mesh.triangles.empty()) throw HoleBuildError("terrain: no ground is left for the " + groundLayers[l].name);
      if (groundLayers[l].name == kGreenLayer) {
        greens.push_back(std::move(mesh));
      } else {
        layers.emplace(groundLayers[l].name, std::move(mesh));
      }
    }
    for (auto& [name, partition] : overlays) {
      // Each overlay partition numbers its own points, so the tiling's map cannot serve here.
      std::vector<std::int64_t> overlayRemap(partition.PointCount(), -1);
      PieceMeshBuilder builder(partition, overlayRemap, std::nullopt);
      for (const GroundPartition::Piece& piece : partition.Pieces()) {
        if (piece.owner == 0) builder.Add(piece);
      }
      layers.emplace(name, builder.Take());
    }
  }

  for (size_t m = 0; m < _description.meshes.size(); ++m) {
    const MeshSpec& spec = _description.meshes[m];
    WorldMesh mesh = spec.mesh;
    // Keeps the physics layer without normals, like the one made from the grid.
    if (spec.layer == kPhysicsLayer) {
      mesh.normals.clear();
    } else {
      if (mesh.normals.empty()) AddNormals(mesh);
      mesh.uvs.clear();
      for (const Vec3f& p : mesh.positions) mesh.uvs.push_back({p.x, p.z});
    }
    if (spec.layer == kGreenLayer) {
      // Follows the grid's greens: after two green surfaces this mesh becomes Green_3.
      greens.push_back(std::move(mesh));
    } else if (!layers.emplace(spec.layer, std::move(mesh)).second) {
      // emplace does not overwrite, so a name already taken is caught here.
      throw HoleBuildError("terrain.meshes[" + std::to_string(m) + "]: layer " + spec.layer +
                           " is already given by the grid or another mesh");
    }
  }

  // A grid always supplies the first two, leaving the tee box to the surfaces or meshes; without a
  // grid all three must be explicit meshes.
  for (std::string_view required : {kPhysicsLayer, kRoughLayer, kTeeboxLayer}) {
    if (!layers.count(required)) throw HoleBuildError("terrain: the hole needs a " + std::string(required) + " layer");
  }
  if (greens.size() > static_cast<size_t>(kMaxGreens)) {
    throw HoleBuildError("terrain: at most " + std::to_string(kMaxGreens) + " greens, found " +
                         std::to_string(greens.size()));
  }

  std::vector<NamedMesh> entries;
  // Walks the table because the map is sorted by name; layers the hole lacks get no entry.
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
