#pragma once
// The JSON description a hole archive is built from. All positions are world
// metres (left-handed, y up, +z forward from the tee); 2D points are [x, z].
// Unknown keys are errors, so a typo cannot silently drop a layer.
//
// {
//   "holemap": {"mapOffset": [x,y,z], "mapSize": [x,y,z] (default: terrain bounds),
//               "reflectionProbePoint": [x,y,z], "oceanVersion": 0},
//   "hole": {"GlobalId": 1, "HoleNumber": 1, "Biome": "Grassland",
//            "DoglegOrder": "NoOrder" | "LeftRight" | "LongShort", "ProviderId": 0,
//            "HasTargets": false, "RefLat": 0, "RefLon": 0, "CourseGenVersion": 0},
//   "tees": [{"sets": [1, 2], "at": [x, z]}],
//   "doglegs": [{"id": 1, "points": [[x, z], ...]}],       tee side first, green last
//   "terrain": {
//     "grid": {"min": [x, z], "max": [x, z], "spacing": 1,
//              "apron": {"min": [x, z], "max": [x, z], "spacing": 10}},   optional: coarser
//              ground around the grid out to the scenery, rough; its spacing a whole number
//              of the grid's, the grid's edges on its lines
//     "height": [{"type": "flat", "height": h}
//                | {"type": "plane", "height": h, "slope": [dx, dz], "origin": [x, z]}
//                | {"type": "hill" | "bowl" | "plateau", "center": [x, z], "radii": [rx, rz],
//                   "rotation": deg, "height": h (hill, plateau), "depth": d (bowl),
//                   "blend": m (plateau)}],
//     "surfaces": [{"layer": "Fairway", "shape": SHAPE, "level": h (water layers only)}],
//     "meshes": [{"layer": "Bridge", "positions": [[x,y,z], ...],
//                 "triangles": [[a, b, c], ...], "normals": [[x,y,z], ...] (optional)}]
//   },
//   "features": {"Tree" | "Foliage" | "Rock" | "ExpandedRock" | "GenericFeatures": [
//       {"id": 3, "at": [x, z] (on the ground) or [x, y, z], "tier": 1, "rotation": [x, y, z],
//        "scale": 1, "shadow": 1, "gradientR": [r, g, b], "gradientG": [r, g, b],
//        "surfaceNormal": [x, y, z] (the last three: ExpandedRock only)}]}
// }
// SHAPE: {"type": "ellipse", "center", "radii", "rotation"} | {"type": "rect", "center",
//        "size", "rotation"} | {"type": "polygon", "points"} | {"type": "path", "points", "width"}
//
// Surfaces tile the ground: each point belongs to the last surface whose shape
// holds it, else to the rough; layer edges follow the outlines in chords across
// the grid's triangles. Every "Green" surface is a
// green of its own, numbered in order. Rotations are degrees about up,
// positive turning +z toward +x; feature rotations are Euler angles (z, then
// x, then y). Feature shadow weights are stored in fifteenths.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/holebuilder/Geometry.h"
#include "tools/holebuilder/HeightPrimitive.h"
#include "tools/holebuilder/Shape.h"

namespace Talvik::Tools {

struct HolemapSpec {
  Vec3d mapOffset;
  std::optional<Vec3d> mapSize;
  Vec3d reflectionProbePoint;
  std::int32_t oceanVersion = 0;
};

struct HoleSpec {
  std::int32_t globalId = 0;
  std::int32_t holeNumber = 0;
  std::string biome;
  std::string doglegOrder = "NoOrder";
  std::int32_t doglegOrderType = 0;
  std::int32_t providerId = 0;
  bool hasTargets = false;
  double refLat = 0;
  double refLon = 0;
  std::int32_t courseGenVersion = 0;
};

struct TeeSpec {
  std::vector<std::int32_t> sets;
  Vec2d at;
};

struct DoglegSpec {
  std::int64_t id = 0;
  std::vector<Vec2d> points;
};

// A regular lattice of cells: min corner, cell size, cells along x and z.
struct LatticeSpec {
  Vec2d min;
  double spacing = 1;
  std::int32_t cellsX = 0;
  std::int32_t cellsZ = 0;
};

struct GridSpec : LatticeSpec {
  std::optional<LatticeSpec> apron;
};

struct SurfaceSpec {
  std::string layer;
  Shape shape;
  std::optional<double> level;
};

struct MeshSpec {
  std::string layer;
  WorldMesh mesh;  // normals empty when the description gives none
};

enum class FeatureKind { Tree, Foliage, Rock, ExpandedRock, GenericFeatures };
inline constexpr int kFeatureKindCount = 5;

struct FeatureSpec {
  std::int32_t id = 0;
  std::int32_t tier = 1;
  Vec2d at;
  std::optional<double> y;  // none: on the ground
  Vec3d rotation;
  double scale = 1;
  double shadow = 1;
  Vec3d gradientR;
  Vec3d gradientG;
  Vec3d surfaceNormal{0, 1, 0};
};

struct HoleDescription {
  HolemapSpec holemap;
  HoleSpec hole;
  std::vector<TeeSpec> tees;
  std::vector<DoglegSpec> doglegs;
  std::optional<GridSpec> grid;
  std::vector<HeightPrimitive> height;
  std::vector<SurfaceSpec> surfaces;
  std::vector<MeshSpec> meshes;
  std::array<std::vector<FeatureSpec>, kFeatureKindCount> features;

  // Reads and checks a whole description; HoleBuildError names the bad key.
  static HoleDescription FromJson(const nlohmann::json& json);
};

const char* FeatureEntryName(FeatureKind kind);

}  // namespace Talvik::Tools
