/*
 * Turns the JSON of a hole description into a HoleDescription, checking it on the way. FromJson
 * hands each section to its own reader, which names the keys it knows, fetches required and
 * optional members through JsonNode, and calls Fail on the node at fault. Code after a Fail call
 * counts on it not returning. Limits on list lengths and number ranges are applied before values
 * are narrowed or used as indices, and features are read after the terrain because they depend on
 * its grid.
 */
#include "tools/holebuilder/HoleDescription.h"

#include <cmath>
#include <limits>
#include <set>

#include "tools/holebuilder/HoleBuildError.h"
#include "tools/holebuilder/JsonNode.h"
#include "tools/holebuilder/MeshLayers.h"

namespace Talvik::Tools {

namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxGridCells = 4'000'000;
constexpr size_t kMaxMeshVertices = 1'000'000;
constexpr size_t kMaxMeshTriangles = 2'000'000;
constexpr size_t kMaxFeatures = 200'000;
constexpr size_t kMaxPoints = 100'000;
// Feature ids travel as floats and come back rounded: keep them exact.
constexpr std::int64_t kMaxFeatureId = 1 << 24;

std::int32_t Int32(const JsonNode& node) { return static_cast<std::int32_t>(node.Integer(kInt32Min, kInt32Max)); }

double PositiveNumber(const JsonNode& node) {
  const double value = node.Number();
  // Written as a negated comparison so that NaN is refused along with 0 and negative numbers.
  if (!(value > 0)) node.Fail("expected a positive number");
  return value;
}

Vec2d PositivePair(const JsonNode& node) {
  const Vec2d value = node.Point2();
  if (!(value.x > 0 && value.z > 0)) node.Fail("expected two positive numbers");
  return value;
}

// minCount is the smallest list the caller can use: 3 points for a polygon, 1 for a path or a
// dogleg.
std::vector<Vec2d> Points2(const JsonNode& node, size_t minCount) {
  std::vector<Vec2d> points;
  for (const JsonNode& item : node.Array(minCount, kMaxPoints)) points.push_back(item.Point2());
  return points;
}

double OptionalNumber(const JsonNode& parent, const char* key, double fallback) {
  const std::optional<JsonNode> node = parent.OptionalMember(key);
  return node ? node->Number() : fallback;
}

// An absent member keeps HolemapSpec's default. A mapSize left unset is what makes
// HoleBuilder::BuildEntries measure the physics mesh instead.
HolemapSpec ReadHolemap(const JsonNode& node) {
  node.RequireObject({"mapOffset", "mapSize", "reflectionProbePoint", "oceanVersion"});
  HolemapSpec spec;
  if (auto offset = node.OptionalMember("mapOffset")) spec.mapOffset = offset->Point3();
  if (auto size = node.OptionalMember("mapSize")) spec.mapSize = size->Point3();
  if (auto probe = node.OptionalMember("reflectionProbePoint")) spec.reflectionProbePoint = probe->Point3();
  if (auto version = node.OptionalMember("oceanVersion")) spec.oceanVersion = Int32(*version);
  return spec;
}

std::int32_t DoglegOrderValue(const JsonNode& node, const std::string& name) {
  if (name == "NoOrder") return 0;
  if (name == "LeftRight") return 1;
  if (name == "LongShort") return 2;
  node.Fail("expected NoOrder, LeftRight or LongShort");
}

HoleSpec ReadHole(const JsonNode& node) {
  node.RequireObject({"GlobalId", "HoleNumber", "Biome", "DoglegOrder", "ProviderId", "HasTargets", "RefLat", "RefLon",
                      "CourseGenVersion"});
  HoleSpec spec;
  // GlobalId is the one member a hole must have; the others keep HoleSpec's defaults when absent.
  spec.globalId = Int32(node.Member("GlobalId"));
  if (auto n = node.OptionalMember("HoleNumber")) spec.holeNumber = Int32(*n);
  if (auto n = node.OptionalMember("Biome")) spec.biome = n->String();
  if (auto n = node.OptionalMember("DoglegOrder")) {
    spec.doglegOrder = n->String();
    spec.doglegOrderType = DoglegOrderValue(*n, spec.doglegOrder);
  }
  if (auto n = node.OptionalMember("ProviderId")) spec.providerId = Int32(*n);
  if (auto n = node.OptionalMember("HasTargets")) spec.hasTargets = n->Bool();
  if (auto n = node.OptionalMember("RefLat")) spec.refLat = n->Number();
  if (auto n = node.OptionalMember("RefLon")) spec.refLon = n->Number();
  if (auto n = node.OptionalMember("CourseGenVersion")) spec.courseGenVersion = Int32(*n);
  return spec;
}

std::vector<TeeSpec> ReadTees(const JsonNode& node) {
  std::vector<TeeSpec> tees;
  // Shared by all tees, so the check spans them: sets [1, 2] on one tee and [2, 3] on the next
  // fail on the second 2, as does [1, 1] on a single tee.
  std::set<std::int32_t> seenSets;
  for (const JsonNode& item : node.Array(1, 64)) {
    item.RequireObject({"sets", "at"});
    TeeSpec tee;
    tee.at = item.Member("at").Point2();
    for (const JsonNode& set : item.Member("sets").Array(0, 64)) {
      const std::int32_t id = Int32(set);
      // A tee set starts from one tee box only; the loader refuses a repeat.
      if (!seenSets.insert(id).second) set.Fail("tee set " + std::to_string(id) + " is served by two tees");
      tee.sets.push_back(id);
    }
    tees.push_back(std::move(tee));
  }
  if (seenSets.empty()) node.Fail("no tee names a tee set");
  return tees;
}

std::vector<DoglegSpec> ReadDoglegs(const JsonNode& node) {
  std::vector<DoglegSpec> doglegs;
  for (const JsonNode& item : node.Array(1, 64)) {
    item.RequireObject({"id", "points"});
    DoglegSpec dogleg;
    dogleg.id =
        item.Member("id").Integer(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    dogleg.points = Points2(item.Member("points"), 1);
    doglegs.push_back(std::move(dogleg));
  }
  return doglegs;
}

// Reads a rectangle of square cells and turns its max corner into cell counts, since later code
// works from min, spacing and counts. The caller passes the keys because a grid may hold "apron"
// while an apron may not hold another.
LatticeSpec ReadLattice(const JsonNode& node, std::initializer_list<const char*> keys) {
  node.RequireObject(keys);
  LatticeSpec lattice;
  lattice.min = node.Member("min").Point2();
  const JsonNode maxNode = node.Member("max");
  const Vec2d max = maxNode.Point2();
  lattice.spacing = PositiveNumber(node.Member("spacing"));
  // From min.x 0 to max.x 100, spacing 2.5 gives 40 cells; spacing 3 gives 33.33 and fails the
  // whole-number test below.
  const double cellsX = (max.x - lattice.min.x) / lattice.spacing;
  const double cellsZ = (max.z - lattice.min.z) / lattice.spacing;
  if (!(cellsX >= 1 && cellsZ >= 1)) maxNode.Fail("the grid needs at least one cell each way");
  // Both counts are at least 1 here, so a product within the limit bounds each of them too, and
  // the casts to 32 bits below cannot overflow. The product is taken in double for the same
  // reason.
  if (cellsX * cellsZ > static_cast<double>(kMaxGridCells)) node.Fail("too many grid cells");
  const double roundX = std::round(cellsX);
  const double roundZ = std::round(cellsZ);
  // Decimal spacings such as 0.1 have no exact binary form, so the quotient may miss the whole
  // number slightly. At 40 cells a miss of up to 0.00004 passes.
  if (std::abs(cellsX - roundX) > 1e-6 * roundX || std::abs(cellsZ - roundZ) > 1e-6 * roundZ) {
    maxNode.Fail("the grid's size must be a whole number of spacings");
  }
  lattice.cellsX = static_cast<std::int32_t>(roundX);
  lattice.cellsZ = static_cast<std::int32_t>(roundZ);
  return lattice;
}

// True when value is a whole number of steps (to rounding).
bool WholeSteps(double value, double step) {
  const double steps = value / step;
  // max(1.0, ...) keeps the tolerance from shrinking to nothing near 0, so a value of 0 counts as
  // whole: 0 < 1e-6 holds, 0 < 0 would not.
  return std::abs(steps - std::round(steps)) < 1e-6 * std::max(1.0, std::abs(steps));
}

// An apron is accepted only if its lines can meet the grid's: its spacing is a multiple of the
// grid's, it overhangs on all four sides, and the grid's edges fall on its lines. For example, a
// grid from 0 to 100 with spacing 2 fits an apron from -50 to 150 with spacing 10: 10 / 2 = 5, 50
// / 10 = 5 and 100 / 10 = 10 are all whole.
GridSpec ReadGrid(const JsonNode& node) {
  GridSpec grid;
  static_cast<LatticeSpec&>(grid) = ReadLattice(node, {"min", "max", "spacing", "apron"});
  const std::optional<JsonNode> apronNode = node.OptionalMember("apron");
  if (!apronNode) return grid;
  const LatticeSpec apron = ReadLattice(*apronNode, {"min", "max", "spacing"});
  // The far edges are rebuilt from the rounded counts, so the checks use the lattice as it will be
  // built, not the max as typed.
  const double maxX = grid.min.x + grid.cellsX * grid.spacing, maxZ = grid.min.z + grid.cellsZ * grid.spacing;
  const double apronMaxX = apron.min.x + apron.cellsX * apron.spacing;
  const double apronMaxZ = apron.min.z + apron.cellsZ * apron.spacing;
  if (!WholeSteps(apron.spacing, grid.spacing) || apron.spacing <= grid.spacing) {
    apronNode->Member("spacing").Fail("expected a whole number of the grid's spacings, more than one");
  }
  if (!(apron.min.x < grid.min.x && apron.min.z < grid.min.z && apronMaxX > maxX && apronMaxZ > maxZ)) {
    apronNode->Fail("the apron must reach beyond the grid on every side");
  }
  // The first two tests place the grid's near edges on apron lines; the other two make its size a
  // multiple of the apron spacing, which puts the far edges on lines as well.
  if (!WholeSteps(grid.min.x - apron.min.x, apron.spacing) || !WholeSteps(grid.min.z - apron.min.z, apron.spacing) ||
      !WholeSteps(maxX - grid.min.x, apron.spacing) || !WholeSteps(maxZ - grid.min.z, apron.spacing)) {
    apronNode->Fail("the grid's edges must lie on the apron's lines");
  }
  grid.apron = apron;
  return grid;
}

void ReadEllipse(const JsonNode& node, Vec2d& center, Vec2d& radii, double& rotation) {
  center = node.Member("center").Point2();
  radii = PositivePair(node.Member("radii"));
  rotation = OptionalNumber(node, "rotation", 0);
}

// The type is read before the keys are checked because each type has its own key list. Only the
// fields that the kind's case in HeightPrimitive::Apply uses are filled; the rest keep their
// defaults.
HeightPrimitive ReadHeightPrimitive(const JsonNode& node) {
  if (!node.IsObject()) node.Fail("expected an object");
  const JsonNode typeNode = node.Member("type");
  const std::string type = typeNode.String();
  HeightPrimitive primitive;
  if (type == "flat") {
    node.RequireObject({"type", "height"});
    primitive.kind = HeightPrimitive::Kind::Flat;
    primitive.height = node.Member("height").Number();
  } else if (type == "plane") {
    node.RequireObject({"type", "height", "slope", "origin"});
    primitive.kind = HeightPrimitive::Kind::Plane;
    // Without "height" the plane passes through 0 at its origin. With height 1, slope (0.02, 0)
    // and origin.x 0, Apply gives 1 + 0.02 * 50 = 2 at x = 50.
    primitive.height = OptionalNumber(node, "height", 0);
    primitive.slope = node.Member("slope").Point2();
    if (auto origin = node.OptionalMember("origin")) primitive.origin = origin->Point2();
  } else if (type == "hill") {
    node.RequireObject({"type", "center", "radii", "rotation", "height"});
    primitive.kind = HeightPrimitive::Kind::Hill;
    ReadEllipse(node, primitive.center, primitive.radii, primitive.rotationDeg);
    primitive.height = node.Member("height").Number();
  } else if (type == "bowl") {
    node.RequireObject({"type", "center", "radii", "rotation", "depth"});
    primitive.kind = HeightPrimitive::Kind::Bowl;
    ReadEllipse(node, primitive.center, primitive.radii, primitive.rotationDeg);
    primitive.depth = node.Member("depth").Number();
  } else if (type == "plateau") {
    node.RequireObject({"type", "center", "radii", "rotation", "height", "blend"});
    primitive.kind = HeightPrimitive::Kind::Plateau;
    ReadEllipse(node, primitive.center, primitive.radii, primitive.rotationDeg);
    primitive.height = node.Member("height").Number();
    primitive.blend = OptionalNumber(node, "blend", 0);
    // A negative blend can only come from the description, as the fallback is 0, so "blend" is
    // present here. With 0, Apply goes straight back to the earlier height past the rim.
    if (primitive.blend < 0) node.Member("blend").Fail("expected a number of 0 or more");
  } else {
    typeNode.Fail("expected flat, plane, hill, bowl or plateau");
  }
  return primitive;
}

Shape ReadShape(const JsonNode& node) {
  if (!node.IsObject()) node.Fail("expected an object");
  const JsonNode typeNode = node.Member("type");
  const std::string type = typeNode.String();
  Shape shape;
  if (type == "ellipse") {
    node.RequireObject({"type", "center", "radii", "rotation"});
    shape.kind = Shape::Kind::Ellipse;
    ReadEllipse(node, shape.center, shape.halfExtents, shape.rotationDeg);
  } else if (type == "rect") {
    node.RequireObject({"type", "center", "size", "rotation"});
    shape.kind = Shape::Kind::Rect;
    shape.center = node.Member("center").Point2();
    const Vec2d size = PositivePair(node.Member("size"));
    // A rectangle is described by its full size but kept as half extents, like an ellipse's radii:
    // 10 by 4 becomes 5 and 2.
    shape.halfExtents = {size.x / 2, size.z / 2};
    shape.rotationDeg = OptionalNumber(node, "rotation", 0);
  } else if (type == "polygon") {
    node.RequireObject({"type", "points"});
    shape.kind = Shape::Kind::Polygon;
    shape.points = Points2(node.Member("points"), 3);
  } else if (type == "path") {
    node.RequireObject({"type", "points", "width"});
    shape.kind = Shape::Kind::Path;
    shape.points = Points2(node.Member("points"), 1);
    shape.halfWidth = PositiveNumber(node.Member("width")) / 2;
  } else {
    typeNode.Fail("expected ellipse, rect, polygon or path");
  }
  return shape;
}

SurfaceSpec ReadSurface(const JsonNode& node) {
  node.RequireObject({"layer", "shape", "level"});
  SurfaceSpec surface;
  const JsonNode layerNode = node.Member("layer");
  surface.layer = layerNode.String();
  const MeshLayer* layer = FindMeshLayer(surface.layer);
  if (layer == nullptr) layerNode.Fail("unknown layer \"" + surface.layer + "\"");
  if (layer->kind == SurfaceKind::MeshOnly) layerNode.Fail("layer " + surface.layer + " can only be given as a mesh");
  surface.shape = ReadShape(node.Member("shape"));
  const std::optional<JsonNode> level = node.OptionalMember("level");
  // A level is demanded for water and refused elsewhere, so a misplaced one is reported rather
  // than ignored.
  if (layer->kind == SurfaceKind::Water) {
    if (!level) node.Fail("a water surface needs a \"level\"");
    surface.level = level->Number();
  } else if (level) {
    level->Fail("only water surfaces have a level");
  }
  return surface;
}

Vec3f ToFloat(const Vec3d& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

// Positions come first since their count bounds the triangle corners and fixes the number of
// normals.
MeshSpec ReadMesh(const JsonNode& node) {
  node.RequireObject({"layer", "positions", "triangles", "normals"});
  MeshSpec spec;
  const JsonNode layerNode = node.Member("layer");
  spec.layer = layerNode.String();
  if (FindMeshLayer(spec.layer) == nullptr) layerNode.Fail("unknown layer \"" + spec.layer + "\"");
  for (const JsonNode& item : node.Member("positions").Array(3, kMaxMeshVertices)) {
    spec.mesh.positions.push_back(ToFloat(item.Point3()));
  }
  // Between 3 and 1,000,000 by the limits above, so it fits 32 bits and count - 1 cannot wrap
  // below 0.
  const std::uint32_t count = static_cast<std::uint32_t>(spec.mesh.positions.size());
  for (const JsonNode& item : node.Member("triangles").Array(1, kMaxMeshTriangles)) {
    const std::vector<JsonNode> corners = item.Array(3, 3);
    Triangle triangle{};
    for (int i = 0; i < 3; ++i) triangle[i] = static_cast<std::uint32_t>(corners[i].Integer(0, count - 1));
    if (triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2]) {
      item.Fail("a triangle needs three different corners");
    }
    spec.mesh.triangles.push_back(triangle);
  }
  if (auto normals = node.OptionalMember("normals")) {
    for (const JsonNode& item : normals->Array(count, count)) spec.mesh.normals.push_back(ToFloat(item.Point3()));
  }
  return spec;
}

FeatureSpec ReadFeature(const JsonNode& node, bool withGradients) {
  if (withGradients) {
    node.RequireObject({"id", "at", "tier", "rotation", "scale", "shadow", "gradientR", "gradientG", "surfaceNormal"});
  } else {
    node.RequireObject({"id", "at", "tier", "rotation", "scale", "shadow"});
  }
  FeatureSpec feature;
  feature.id = static_cast<std::int32_t>(node.Member("id").Integer(0, kMaxFeatureId));
  const JsonNode at = node.Member("at");
  const std::vector<JsonNode> coordinates = at.Array(2, 3);
  // Two numbers are x and z; three are x, y and z, so [10, 2.5, 30] gives at (10, 30) and y 2.5.
  // Without a y the feature counts as standing on the ground, for which ReadFeatures demands a
  // grid.
  if (coordinates.size() == 2) {
    feature.at = {coordinates[0].Number(), coordinates[1].Number()};
  } else {
    feature.at = {coordinates[0].Number(), coordinates[2].Number()};
    feature.y = coordinates[1].Number();
  }
  if (auto tier = node.OptionalMember("tier")) feature.tier = static_cast<std::int32_t>(tier->Integer(0, 15));
  if (auto rotation = node.OptionalMember("rotation")) feature.rotation = rotation->Point3();
  if (auto scale = node.OptionalMember("scale")) feature.scale = PositiveNumber(*scale);
  if (auto shadow = node.OptionalMember("shadow")) {
    feature.shadow = shadow->Number();
    if (feature.shadow < 0 || feature.shadow > 1) shadow->Fail("expected a weight from 0 to 1");
    // The packed code holds a weight below 1 only beside a tier of 1 or more.
    if (feature.shadow < 1 && feature.tier == 0) shadow->Fail("a tier-0 feature always has shadow weight 1");
  }
  if (withGradients) {
    if (auto v = node.OptionalMember("gradientR")) feature.gradientR = v->Point3();
    if (auto v = node.OptionalMember("gradientG")) feature.gradientG = v->Point3();
    if (auto v = node.OptionalMember("surfaceNormal")) feature.surfaceNormal = v->Point3();
  }
  return feature;
}

void ReadTerrain(const JsonNode& node, HoleDescription& description) {
  node.RequireObject({"grid", "height", "surfaces", "meshes"});
  if (auto grid = node.OptionalMember("grid")) description.grid = ReadGrid(*grid);
  if (auto height = node.OptionalMember("height")) {
    // List order is kept, and it matters: a flat step after a hill wipes the hill out.
    for (const JsonNode& item : height->Array(0, 1000)) description.height.push_back(ReadHeightPrimitive(item));
  }
  if (auto surfaces = node.OptionalMember("surfaces")) {
    for (const JsonNode& item : surfaces->Array(0, 1000)) description.surfaces.push_back(ReadSurface(item));
  }
  if (auto meshes = node.OptionalMember("meshes")) {
    for (const JsonNode& item : meshes->Array(0, 100)) description.meshes.push_back(ReadMesh(item));
  }
  // Empty lists pass without a grid; a terrain made only of meshes needs none.
  if (!description.grid && (!description.height.empty() || !description.surfaces.empty())) {
    node.Fail("heights and surfaces need a \"grid\"");
  }
}

void ReadFeatures(const JsonNode& node, HoleDescription& description) {
  node.RequireObject({"Tree", "Foliage", "Rock", "ExpandedRock", "GenericFeatures"});
  // Walks the kinds in enum order, so each list lands in the slot BuildEntries reads under the
  // same index, whatever the order of keys in the JSON.
  for (int kind = 0; kind < kFeatureKindCount; ++kind) {
    const char* name = FeatureEntryName(static_cast<FeatureKind>(kind));
    const std::string key(name, std::string(name).size() - 4);  // without ".drc"
    const std::optional<JsonNode> list = node.OptionalMember(key.c_str());
    if (!list) continue;
    const bool withGradients = static_cast<FeatureKind>(kind) == FeatureKind::ExpandedRock;
    for (const JsonNode& item : list->Array(0, kMaxFeatures)) {
      FeatureSpec feature = ReadFeature(item, withGradients);
      if (!feature.y && !description.grid) item.Fail("a feature on the ground needs a terrain grid");
      description.features[kind].push_back(feature);
    }
  }
}

}  // namespace

// Names the archive entry and, less its last four characters, the key under "features".
// ReadFeatures and HoleBuilder::BuildEntries both cut those four, so a new name needs an extension
// of the same length.
const char* FeatureEntryName(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::Tree:
      return "Tree.drc";
    case FeatureKind::Foliage:
      return "Foliage.drc";
    case FeatureKind::Rock:
      return "Rock.drc";
    case FeatureKind::ExpandedRock:
      return "ExpandedRock.drc";
    case FeatureKind::GenericFeatures:
      return "GenericFeatures.drc";
  }
  return "";
}

HoleDescription HoleDescription::FromJson(const nlohmann::json& json) {
  const JsonNode root(json, "");
  root.RequireObject({"holemap", "hole", "tees", "doglegs", "terrain", "features"});
  HoleDescription description;
  if (auto holemap = root.OptionalMember("holemap")) description.holemap = ReadHolemap(*holemap);
  description.hole = ReadHole(root.Member("hole"));
  description.tees = ReadTees(root.Member("tees"));
  description.doglegs = ReadDoglegs(root.Member("doglegs"));
  // Has to run before ReadFeatures, which looks at description.grid to decide whether a feature
  // may leave out its y.
  ReadTerrain(root.Member("terrain"), description);
  if (auto features = root.OptionalMember("features")) ReadFeatures(*features, description);
  return description;
}

}  // namespace Talvik::Tools
