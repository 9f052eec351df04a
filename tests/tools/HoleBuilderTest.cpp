/*
 * Tests the hole builder end to end. A small JSON description is altered, parsed, built into
 * archive entries, encrypted and written, then read back with libzip and Draco and compared with
 * numbers worked out from the description. The fixture gives each test its own folder, and its
 * Build and Mesh helpers carry most of the tests from description to decoded mesh; parameterised
 * suites add height primitives, encryption methods and refused descriptions. The last tests take
 * the opposite direction: they open sample holes that must already be built and check that tees,
 * doglegs, greens and features agree with each other.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/io/ZipArchive.h"
#include "tests/tools/HoleArchiveReader.h"
#include "tools/holebuilder/HoleBuildError.h"
#include "tools/holebuilder/HoleBuilder.h"
#include "tools/holebuilder/HoleBuilderCli.h"
#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Tools {
namespace {

using nlohmann::json;
using Testing::ArchiveContents;
using Testing::CoversPoint;
using Testing::DecodedMesh;
using Testing::DecodeWorldMesh;
using Testing::ReadArchive;

// The command line test also searches the error output for this text, so it must not be a word
// that could turn up in an ordinary message.
constexpr const char* kPassword = "s3cret-Pa55";

// A small hole: a 20 x 30 m grid at 1 m, a tee, a fairway, one green.
json MinimalDescription() {
  // Other tests address parts of this by index: surface 0 is the Fairway, 1 the Teebox, 2 the
  // Green, and the bad-description cases append at surface 3 and tee 1. Reordering or adding
  // elements here changes what those cases hit. The dogleg shares the hole's GlobalId 41 and ends
  // at (2, 22), the green's centre.
  return json::parse(R"({
    "holemap": {"mapOffset": [512, 3, 256]},
    "hole": {"GlobalId": 41, "HoleNumber": 2, "Biome": "Grassland"},
    "tees": [{"sets": [1, 2], "at": [0, 1]}],
    "doglegs": [{"id": 41, "points": [[0, 1], [2, 22]]}],
    "terrain": {
      "grid": {"min": [-10, -2], "max": [10, 28], "spacing": 1},
      "height": [{"type": "flat", "height": 2}],
      "surfaces": [
        {"layer": "Fairway", "shape": {"type": "path", "points": [[0, 3], [2, 18]], "width": 8}},
        {"layer": "Teebox", "shape": {"type": "rect", "center": [0, 1], "size": [4, 2]}},
        {"layer": "Green", "shape": {"type": "ellipse", "center": [2, 22], "radii": [4, 3]}}
      ]
    }
  })");
}

// Fixture shared by the builder tests. It owns one scratch folder per test, which lasts from SetUp
// to TearDown, so archives written through PathOf can be reopened anywhere in the test body.
class HoleBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries running at the same time apart, and the test name
    // separates tests within one process.
    _dir = std::filesystem::temp_directory_path() / ("holebuilder-" + std::to_string(::getpid()) + "-" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterised test's name contains a slash, as in "EveryEntryNeedsThePassword/Aes256", so
    // more than one level may have to be created.
    std::filesystem::create_directories(_dir);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  std::string PathOf(const std::string& name) const { return (_dir / name).string(); }

  // Builds the description into an archive and reads it back whole.
  ArchiveContents Build(const json& description, ZipEncryption encryption = ZipEncryption::TraditionalPkware) {
    // The fixed name matters: EncryptionTest reopens this same file through PathOf after Build has
    // returned.
    const std::string path = PathOf("hole.zip");
    HoleArchiveWriter::Write(path, HoleBuilder::BuildEntries(HoleDescription::FromJson(description)), kPassword,
                             encryption);
    std::string error;
    std::optional<ArchiveContents> contents = ReadArchive(path, kPassword, error);
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // here and empty contents go back to the caller, whose lookups then fail without touching an
    // empty optional.
    EXPECT_TRUE(contents) << error;
    return contents.value_or(ArchiveContents{});
  }

  // Decodes one entry. A missing entry fails the test but yields an empty mesh, so loops over its
  // vertices or triangles simply do nothing; a caller that needs content has to check for it.
  static DecodedMesh Mesh(const ArchiveContents& contents, const std::string& name) {
    const auto it = contents.data.find(name);
    EXPECT_NE(it, contents.data.end()) << name;
    return it == contents.data.end() ? DecodedMesh{} : DecodeWorldMesh(it->second);
  }

  std::filesystem::path _dir;
};

// The order of the arguments decides the sign: Cross(b, a) points the opposite way, which would
// turn the facing checks below upside down.
Vec3f Cross(Vec3f a, Vec3f b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3f Sub(Vec3f a, Vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Left unnormalised on purpose of the sums below: its length is twice the triangle's area, so
// adding face normals weights them by area. For (0,0,0), (0,0,1), (1,0,0) the edges are (0,0,1)
// and (1,0,0) and the result is (0,1,0), facing up with length 1 for an area of 0.5.
Vec3f FaceNormal(const DecodedMesh& mesh, const Triangle& t) {
  return Cross(Sub(mesh.positions[t[1]], mesh.positions[t[0]]), Sub(mesh.positions[t[2]], mesh.positions[t[0]]));
}

// Horizontal area of a mesh.
double Area(const DecodedMesh& mesh) {
  // Sums half the x/z cross product of each triangle. The absolute value makes winding irrelevant,
  // a vertical triangle adds nothing, and overlapping triangles count twice, so a total that
  // matches the expected area speaks against both gaps and overlaps.
  double area = 0;
  for (const Triangle& t : mesh.triangles) {
    const Vec3f &a = mesh.positions[t[0]], &b = mesh.positions[t[1]], &c = mesh.positions[t[2]];
    area += std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
  }
  return area;
}

// Probe points spread over [x0, x1] x [z0, z1], off the grid's lines.
std::vector<Vec2d> Probes(double x0, double x1, double z0, double z1, int count) {
  std::vector<Vec2d> probes;
  // A fixed seed gives the same points on each run, so a failing probe can be reproduced.
  std::uint32_t state = 12345;
  // A linear congruential step: the unsigned product wraps modulo 2^32, and dividing by 2^32 maps
  // the state into [0, 1), so a probe never reaches the upper bounds x1 and z1.
  auto next = [&] { return (state = state * 1664525u + 1013904223u) / 4294967296.0; };
  // Braced initialisers are evaluated left to right, so x takes the first number of each pair and
  // z the second.
  for (int i = 0; i < count; ++i) probes.push_back({x0 + (x1 - x0) * next(), z0 + (z1 - z0) * next()});
  return probes;
}

// Replaces the whole terrain, grid included, with hand-written meshes. The coordinates are
// multiples of 1/8, which a float holds exactly, so the comparisons can demand equality; any
// quantisation of positions on the way through Draco would show up here.
TEST_F(HoleBuilderTest, ExplicitMeshesComeBackExactlyAsDescribed) {
  json description = MinimalDescription();
  description["terrain"] = json::parse(R"({"meshes": [
    {"layer": "PhysicsMesh", "positions": [[-3.25, 0.5, -1], [-3.25, 0.75, 9.5], [4.125, 1, -1]], "triangles": [[0, 1, 2]]},
    {"layer": "Rough", "positions": [[-3.25, 0.5, -1], [-3.25, 0.75, 9.5], [4.125, 1, -1], [4.125, 1.5, 9.5]],
     "triangles": [[0, 1, 2], [2, 1, 3]]},
    {"layer": "Teebox", "positions": [[1, 0, 1], [1, 0, 2], [2, 0, 1]], "triangles": [[0, 1, 2]],
     "normals": [[0.6, 0.8, 0], [0, 0.8, 0.6], [0, 1, 0]]},
    {"layer": "Green", "positions": [[0, 0, 20], [0, 0, 24], [3, 0, 20]], "triangles": [[0, 1, 2]]},
    {"layer": "Backplate", "positions": [[-50, 0, 80], [-50, 20, 80], [50, 0, 80]], "triangles": [[0, 1, 2]]}
  ]})");
  // The line has to end on the new green, the triangle (0,20), (0,24), (3,20). The old end (2, 22)
  // gives 2/3 + 2/4 = 1.17, beyond the slanted side, while (1, 21) gives 1/3 + 1/4 = 0.58 and lies
  // inside.
  description["doglegs"][0]["points"] = json::parse("[[0, 1], [1, 21]]");
  const ArchiveContents contents = Build(description);

  // A green is numbered even when it is the only one, and the two JSON records come ahead of the
  // meshes.
  const std::vector<std::string> order = {"Holemap.json", "hole.json",   "PhysicsMesh.drc", "Rough.drc",
                                          "Teebox.drc",   "Green_1.drc", "Backplate.drc"};
  EXPECT_EQ(contents.names, order);

  for (const json& spec : description["terrain"]["meshes"]) {
    const std::string layer = spec["layer"];
    const DecodedMesh mesh = Mesh(contents, layer == "Green" ? "Green_1.drc" : layer + ".drc");
    SCOPED_TRACE(layer);
    EXPECT_FALSE(mesh.isPointCloud);
    // The vertex count has to be unchanged too: merging or splitting vertices would shift the
    // indices compared below.
    ASSERT_EQ(mesh.positions.size(), spec["positions"].size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      EXPECT_EQ(mesh.positions[i].x, spec["positions"][i][0].get<float>());
      EXPECT_EQ(mesh.positions[i].y, spec["positions"][i][1].get<float>());
      EXPECT_EQ(mesh.positions[i].z, spec["positions"][i][2].get<float>());
    }
    ASSERT_EQ(mesh.triangles.size(), spec["triangles"].size());
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
      // Compares corner by corner, so a reversed winding fails, and so does the same triangle
      // started from another corner.
      EXPECT_EQ(mesh.triangles[t], (spec["triangles"][t].get<Triangle>()));
    }
    if (layer == "PhysicsMesh") {
      EXPECT_TRUE(mesh.normals.empty()) << "the collider needs positions only";
      // The remaining checks are about texture coordinates and normals, which matter for the drawn
      // layers only.
      continue;
    }
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      // Texture coordinates are the world x and z in metres, so neighbouring layers share one
      // continuous mapping.
      EXPECT_EQ(mesh.uvs[i].x, mesh.positions[i].x);
      EXPECT_EQ(mesh.uvs[i].y, mesh.positions[i].z);
      if (spec.contains("normals")) {
        EXPECT_EQ(mesh.normals[i].x, spec["normals"][i][0].get<float>());
        EXPECT_EQ(mesh.normals[i].z, spec["normals"][i][2].get<float>());
      } else {
        // Computed normals: the area-weighted front sides of the triangles
        // around the vertex.
        Vec3f sum{};
        for (const Triangle& t : mesh.triangles) {
          // Only triangles touching vertex i contribute. In the Rough mesh corners 1 and 2 belong
          // to both triangles and corners 0 and 3 to one each, so shared and unshared vertices are
          // both exercised.
          if (t[0] != i && t[1] != i && t[2] != i) continue;
          const Vec3f face = FaceNormal(mesh, t);
          sum = {sum.x + face.x, sum.y + face.y, sum.z + face.z};
        }
        const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
        // The backplate stands upright at z = 80: its edges (0,20,0) and (100,0,0) give the face
        // normal (0,0,-2000), which becomes (0,0,-1), facing back towards the tee with no upward
        // part.
        if (layer != "Backplate") {
          EXPECT_GT(mesh.normals[i].y, 0) << "the ground faces up";
        }
        EXPECT_NEAR(mesh.normals[i].x, sum.x / length, 1e-6);
        EXPECT_NEAR(mesh.normals[i].y, sum.y / length, 1e-6);
        EXPECT_NEAR(mesh.normals[i].z, sum.z / length, 1e-6);
      }
    }
  }
}

// The minimal ground is flat at height 2, so each stored normal must be exactly (0, 1, 0) in y,
// with no tolerance. The face check is separate because stored normals say nothing about the
// winding; a mesh without normals passes the second loop with nothing to compare.
TEST_F(HoleBuilderTest, GridTrianglesFaceUpAfterTheAdaptersConversion) {
  const ArchiveContents contents = Build(MinimalDescription());
  for (const std::string name : {"PhysicsMesh.drc", "Rough.drc", "Teebox.drc", "Fairway.drc", "Green_1.drc"}) {
    const DecodedMesh mesh = Mesh(contents, name);
    for (const Triangle& t : mesh.triangles) ASSERT_GT(FaceNormal(mesh, t).y, 0) << name;
    for (const Vec3f& n : mesh.normals) ASSERT_EQ(n.y, 1.0f) << name;
  }
}

struct HeightCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and use only letters,
  // digits and underscores.
  const char* name;
  // A JSON array that replaces the description's height list; later primitives work on the height
  // left by earlier ones.
  const char* primitives;
  // The x and z must be whole numbers within [-10, 10] and [-2, 28], because the test looks for a
  // grid vertex at exactly that place.
  std::vector<std::array<float, 3>> expected;  // x, z, height
};

class HeightFieldTest : public HoleBuilderTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(HeightFieldTest, PhysicsGroundFollowsThePrimitives) {
  json description = MinimalDescription();
  description["terrain"]["height"] = json::parse(GetParam().primitives);
  const DecodedMesh ground = Mesh(Build(description), "PhysicsMesh.drc");
  // 20 x 30 cells have 21 x 31 = 651 corners and two triangles each, 1200 in all. Exact counts
  // mean that the collider shares its vertices between cells and is not cut along the surface
  // outlines as the drawn layers are.
  ASSERT_EQ(ground.positions.size(), 21u * 31u);
  ASSERT_EQ(ground.triangles.size(), 2u * 20u * 30u);
  for (const auto& [x, z, height] : GetParam().expected) {
    // Without this flag an expected point that matches no vertex would pass unnoticed, as the
    // height check would never run.
    bool found = false;
    for (const Vec3f& p : ground.positions) {
      if (p.x == x && p.z == z) {
        EXPECT_NEAR(p.y, height, 1e-4) << "at " << x << ", " << z;
        found = true;
      }
    }
    EXPECT_TRUE(found) << "no vertex at " << x << ", " << z;
  }
}

// Plane: 1 + 0.5(x - 2) - 0.25(z - 4), so (-10, -2) gives 1 - 6 + 1.5 = -3.5. Bowl: half way out
// the depth is 0.8(1 - 0.5²) = 0.6, leaving 0.4, and from the rim outwards the ground is
// untouched. Hill: half the height at half the radius, zero from the radius on. Plateau: the
// rotation by 90 lays the radius of 6 along z, so the top reaches z = 10 + 6 = 16; the fade ends
// at z = 28, and its middle at 22 is (2 - 1) / 2 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Primitives, HeightFieldTest,
    testing::Values(
        HeightCase{"Plane",
                   R"([{"type": "plane", "height": 1, "slope": [0.5, -0.25], "origin": [2, 4]}])",
                   {{2, 4, 1}, {-10, -2, -3.5}, {10, 28, -1}}},
        HeightCase{
            "Bowl",
            R"([{"type": "flat", "height": 1}, {"type": "bowl", "center": [0, 10], "radii": [4, 2], "depth": 0.8}])",
            {{0, 10, 0.2f}, {2, 10, 0.4f}, {4, 10, 1}, {6, 10, 1}, {0, 11, 0.4f}}},
        HeightCase{"Hill",
                   R"([{"type": "hill", "center": [0, 0], "radii": [10, 10], "height": 3}])",
                   {{0, 0, 3}, {5, 0, 1.5f}, {10, 0, 0}, {0, 20, 0}}},
        HeightCase{"RotatedPlateau",
                   R"([{"type": "flat", "height": -1},
                       {"type": "plateau", "center": [0, 10], "radii": [6, 2], "rotation": 90, "height": 2, "blend": 4}])",
                   {{0, 15, 2}, {0, 16, 2}, {8, 10, -1}, {0, 22, 0.5f}, {0, 28, -1}}}),
    [](const testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

// Adds surfaces of each shape type and checks the result in two ways: random points must be
// covered by exactly one layer, and away from outlines that layer must be the one the shapes
// themselves predict.
TEST_F(HoleBuilderTest, SurfaceLayersTileTheGroundAlongTheirOutlinesInPaintersOrder) {
  json description = MinimalDescription();
  auto& surfaces = description["terrain"]["surfaces"];
  surfaces.push_back(
      json::parse(R"({"layer": "Bunker", "shape": {"type": "ellipse", "center": [2, 12], "radii": [2, 1.5]}})"));
  surfaces.push_back(
      json::parse(R"({"layer": "Green", "shape": {"type": "polygon", "points": [[-9, 24], [-5, 24], [-7, 27]]}})"));
  surfaces.push_back(json::parse(
      R"({"layer": "Bunker", "shape": {"type": "rect", "center": [7, 24], "size": [2, 2], "rotation": 45}})"));
  surfaces.push_back(json::parse(
      R"({"layer": "Lake", "shape": {"type": "ellipse", "center": [-6, 8], "radii": [2.6, 3.3], "rotation": 30},
          "level": 1.5})"));
  surfaces.push_back(json::parse(
      R"({"layer": "Cartpath", "shape": {"type": "path", "points": [[-9, -1], [-3, 6], [9, 4]], "width": 1.5}})"));
  const ArchiveContents contents = Build(description);
  const HoleDescription parsed = HoleDescription::FromJson(description);

  // UnderWater.drc is left out of this list because it covers the same ground as the lake; with
  // it, each probe on the lake would hit two layers. An entry's position here is the number used
  // by layerOfSurface and ownerAt.
  const std::vector<std::string> names = {"Rough.drc",  "Teebox.drc",  "Fairway.drc", "Green_1.drc",
                                          "Bunker.drc", "Green_2.drc", "Lake.drc",    "Cartpath.drc"};
  // The layer (in names) of each surface of the description.
  const std::vector<size_t> layerOfSurface = {2, 1, 3, 4, 5, 4, 6, 7};
  std::vector<DecodedMesh> meshes;
  for (const std::string& name : names) meshes.push_back(Mesh(contents, name));
  // Painter's order: the last surface holding p, else the rough.
  auto ownerAt = [&](Vec2d p) {
    // Index 0 is the rough, the owner of any point that no surface holds. The loop does not stop
    // at the first match, because a later surface paints over an earlier one.
    size_t owner = 0;
    for (size_t s = 0; s < parsed.surfaces.size(); ++s)
      if (parsed.surfaces[s].shape.Contains(p)) owner = layerOfSurface[s];
    return owner;
  };

  int judged = 0;
  for (const Vec2d& p : Probes(-10, 10, -2, 28, 6000)) {
    std::vector<std::string> hits;
    for (size_t l = 0; l < meshes.size(); ++l)
      if (CoversPoint(meshes[l], p.x, p.z)) hits.push_back(names[l]);
    // Two hits would mean overlapping layers and none a gap. This holds for points close to an
    // outline as well, so it comes before the filter below.
    ASSERT_EQ(hits.size(), 1u) << "at " << p.x << ", " << p.z << ": " << testing::PrintToString(hits);
    // Away from outlines (chords across a 1 m grid stray less than 0.2 m from them), the
    // layer is the painter's.
    const size_t owner = ownerAt(p);
    // Looks at eight points about 0.2 m around p. If any has another owner, an outline passes
    // nearby and the straight chords may put p on the other side of it, so the layer's name is not
    // judged.
    bool clear = true;
    for (Vec2d d : {Vec2d{0.2, 0}, Vec2d{-0.2, 0}, Vec2d{0, 0.2}, Vec2d{0, -0.2}, Vec2d{0.15, 0.15},
                    Vec2d{-0.15, 0.15}, Vec2d{0.15, -0.15}, Vec2d{-0.15, -0.15}})
      clear = clear && ownerAt({p.x + d.x, p.z + d.z}) == owner;
    if (!clear) continue;
    ++judged;
    EXPECT_EQ(hits[0], names[owner]) << "at " << p.x << ", " << p.z;
  }
  // Guards against the filter discarding nearly all of the 6000 probes, which would leave the
  // layer check with little to test.
  EXPECT_GT(judged, 5000);
  // The layers follow their outlines, not whole cells: the areas are the shapes' own.
  EXPECT_NEAR(Area(meshes[3]), 3.14159 * 4 * 3, 0.6) << "the ellipse green (its chords cut inside)";
  // Base 4 times height 3, halved. No later surface cuts into this green, the ellipse green or the
  // tee box, so their full areas can be expected.
  EXPECT_NEAR(Area(meshes[5]), 6, 0.1) << "the triangle green";
  EXPECT_NEAR(Area(meshes[1]), 8, 1e-3) << "the tee box";
  EXPECT_NEAR(Area(Mesh(contents, "UnderWater.drc")), Area(meshes[6]), 1e-3) << "the lake bed lies under the lake";
}

// Surrounds the 1 m grid with 5 m cells. The apron's lines must include the grid's edges, as they
// do here: from -40 to -10 and from -32 to -2 are six spacings each. The hill stands on the apron
// alone, as the nearest grid corner (10, 28) is 15.6 m from its centre and its radius is 12.
TEST_F(HoleBuilderTest, ApronGroundMeetsTheGridWithoutCracksOutToItsEdge) {
  json description = MinimalDescription();
  description["terrain"]["grid"]["apron"] = json::parse(R"({"min": [-40, -32], "max": [30, 58], "spacing": 5})");
  description["terrain"]["height"] =
      json::parse(R"([{"type": "plane", "height": 1, "slope": [0.02, 0.05]},
                      {"type": "hill", "center": [20, 40], "radii": [12, 12], "height": 6}])");
  const ArchiveContents contents = Build(description);
  const DecodedMesh ground = Mesh(contents, "PhysicsMesh.drc");

  // Every edge inside the ground is shared by exactly two triangles, one each way: no
  // crack and no T-junction where the coarse cells meet the grid.
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  // Counts directed edges by vertex index, not by position. A seam whose two sides had duplicate
  // vertices would therefore appear as open edges, even with no visible gap.
  for (const Triangle& t : ground.triangles)
    for (int k = 0; k < 3; ++k) ++edges[{t[k], t[(k + 1) % 3]}];
  int outer = 0;
  for (const auto& [edge, count] : edges) {
    // Two triangles wound the same way run along their common edge in opposite directions, so a
    // second use in one direction means a flipped or doubled triangle.
    ASSERT_EQ(count, 1) << "an edge used twice the same way";
    // With no partner in the opposite direction the edge is a border, which is allowed only where
    // both ends lie on the same outer side of the apron.
    if (!edges.count({edge.second, edge.first})) {
      const Vec3f &a = ground.positions[edge.first], &b = ground.positions[edge.second];
      const bool onRim = (a.x == -40 && b.x == -40) || (a.x == 30 && b.x == 30) || (a.z == -32 && b.z == -32) ||
                         (a.z == 58 && b.z == 58);
      EXPECT_TRUE(onRim) << "open edge " << a.x << "," << a.z << " to " << b.x << "," << b.z;
      ++outer;
    }
  }
  // The rim is 2 x (70 + 90) = 320 m long in steps of 5 m, so 64 edges; more would mean that the
  // outer cells had been split.
  EXPECT_EQ(outer, 2 * (70 + 90) / 5);
  EXPECT_NEAR(Area(ground), 70 * 90, 1e-2);
  for (const Triangle& t : ground.triangles) ASSERT_GT(FaceNormal(ground, t).y, 0);
  // The apron's heights come from the same primitives; it is rough, around the tiling.
  for (const Vec3f& p : ground.positions) {
    // Outside the hill's radius only the plane counts: the corner (-40, -32) must have 1 - 0.8 -
    // 1.6 = -1.4.
    if (std::hypot(p.x - 20, p.z - 40) >= 12) {
      EXPECT_NEAR(p.y, 1 + 0.02 * p.x + 0.05 * p.z, 1e-4) << p.x << ", " << p.z;
    }
  }
  const DecodedMesh rough = Mesh(contents, "Rough.drc");
  EXPECT_TRUE(CoversPoint(rough, -35, 50));
  EXPECT_TRUE(CoversPoint(rough, 27, -30));
  // The four layers together must have the area of the whole ground, 70 x 90 = 6300, so the tiling
  // neither leaves a strip free at the seam nor covers one twice.
  double tiled = 0;
  for (const std::string name : {"Rough.drc", "Teebox.drc", "Fairway.drc", "Green_1.drc"}) tiled += Area(Mesh(contents, name));
  EXPECT_NEAR(tiled, 70 * 90, 1e-2);
  // The map covers the grid; the apron is scenery.
  const auto& holemapBytes = contents.data.at("Holemap.json");
  // The size is measured on the grid, 10 - (-10) = 20 by 28 - (-2) = 30, not on the 70 x 90 with
  // the apron.
  const json holemap = json::parse(holemapBytes.begin(), holemapBytes.end());
  EXPECT_EQ(holemap["mapSize"]["x"], 20.0);
  EXPECT_EQ(holemap["mapSize"]["z"], 30.0);
}

// Digs a bowl 2 m deep into ground at height 2 and fills it with a lake at 1.5, then lays a
// PlayArea overlay over the whole grid. The lake and its bed must be the same triangles at
// different heights.
TEST_F(HoleBuilderTest, WaterIsFlatAtItsLevelWithTheGroundUnderIt) {
  json description = MinimalDescription();
  description["terrain"]["height"].push_back(
      json::parse(R"({"type": "bowl", "center": [-6, 12], "radii": [3, 5], "depth": 2})"));
  description["terrain"]["surfaces"].push_back(json::parse(
      R"({"layer": "Lake", "shape": {"type": "ellipse", "center": [-6, 12], "radii": [3, 5]}, "level": 1.5})"));
  description["terrain"]["surfaces"].push_back(
      json::parse(R"({"layer": "PlayArea", "shape": {"type": "rect", "center": [0, 13], "size": [20, 30]}})"));
  const ArchiveContents contents = Build(description);

  const DecodedMesh lake = Mesh(contents, "Lake.drc");
  const DecodedMesh bed = Mesh(contents, "UnderWater.drc");
  ASSERT_FALSE(lake.triangles.empty());
  // Exact equality, since the level is written to the vertices directly instead of being taken
  // from the ground heights.
  for (const Vec3f& p : lake.positions) EXPECT_EQ(p.y, 1.5f);
  for (const Vec3f& n : lake.normals) EXPECT_EQ(n.y, 1.0f);
  ASSERT_EQ(lake.triangles, bed.triangles) << "the same pieces, one at the water, one on the ground";
  // Equal triangles alone would still allow the vertices to differ, so the horizontal positions
  // are compared one by one.
  for (size_t v = 0; v < lake.positions.size(); ++v) {
    EXPECT_EQ(lake.positions[v].x, bed.positions[v].x);
    EXPECT_EQ(lake.positions[v].z, bed.positions[v].z);
  }
  // Starts at the height of the undug ground. The bowl's centre (-6, 12) is a grid point and lies
  // at 2 - 2 = 0, well under the 0.5 asked for, while a bed copied from the water would stay at
  // 1.5.
  float lowest = 2;
  for (const Vec3f& p : bed.positions) lowest = std::min(lowest, p.y);
  EXPECT_LT(lowest, 0.5f) << "the lake bed is the ground, not the water";
  // The lake is part of the tiling and takes its ground from the rough, unlike the overlay checked
  // next.
  EXPECT_FALSE(CoversPoint(Mesh(contents, "Rough.drc"), -6, 12));

  // An overlay covers its shape without taking ground from the tiling.
  EXPECT_NEAR(Area(Mesh(contents, "PlayArea.drc")), 20 * 30, 1e-3);
  // Entries follow a fixed layer order, not the order of the description, where the Fairway is
  // given before the Teebox and the Green.
  const std::vector<std::string> order = {"Holemap.json",   "hole.json",   "PhysicsMesh.drc", "Rough.drc",
                                          "Teebox.drc",     "Green_1.drc", "Fairway.drc",     "Lake.drc",
                                          "UnderWater.drc", "PlayArea.drc"};
  EXPECT_EQ(contents.names, order);
}

// What the feature decoder makes of one instance's points.
struct UnpackedFeature {
  // Euler angles are in degrees, in the sign used by the description.
  Vec3f position, euler;
  // One factor for the whole instance, stored in the cloud multiplied by -100.
  float scale;
  int id, tier;
  // A weight from 0 to 1 held in steps of 1/15.
  float shadow;
  // Filled only for instances of six points; with three they stay zero.
  Vec3f gradientR, gradientG, normal;
};

// Turns a point cloud back into instances by cutting it into runs of three or six points:
// position, negated angles, then scale, id and tier code, and for six points also two gradients
// and a normal. It works on the points as DecodeWorldMesh returns them, so the signs here are
// those after the space conversion.
std::vector<UnpackedFeature> Unpack(const DecodedMesh& cloud, int pointsPerInstance) {
  EXPECT_TRUE(cloud.isPointCloud);
  EXPECT_EQ(cloud.positions.size() % pointsPerInstance, 0u);
  std::vector<UnpackedFeature> features;
  // An incomplete run at the end is left out and not read past the end; the check above has
  // already reported it.
  for (size_t k = 0; k + pointsPerInstance <= cloud.positions.size(); k += pointsPerInstance) {
    const auto& p = cloud.positions;
    UnpackedFeature f{};
    f.position = p[k];
    f.euler = {-p[k + 1].x, -p[k + 1].y, -p[k + 1].z};
    f.scale = p[k + 2].x / -100.0f;
    // The cast truncates, so adding one half first rounds to the nearest whole number and a float
    // slightly below 6 still gives 6. This works for values from zero up, which ids are.
    f.id = static_cast<int>(p[k + 2].y + 0.5f);
    const int code = static_cast<int>(p[k + 2].z + 0.5f) & 0xff;
    // A code below 16 is a bare tier with full weight. From 16 on, the high four bits are the tier
    // and the low four the weight in fifteenths: 37 = 2 x 16 + 5 means tier 2 with weight 5/15.
    f.tier = code >= 16 ? code >> 4 : code;
    f.shadow = code >= 16 ? static_cast<float>(code & 15) / 15.0f : 1.0f;
    if (pointsPerInstance == 6) {
      // These vectors are stored times 100 with x and z exchanged, so the description's (0.3, 0.2,
      // 0.1) is found as (10, 20, 30).
      auto reversed = [](Vec3f v) { return Vec3f{v.z / 100, v.y / 100, v.x / 100}; };
      f.gradientR = reversed(p[k + 3]);
      f.gradientG = reversed(p[k + 4]);
      f.normal = reversed(p[k + 5]);
    }
    features.push_back(f);
  }
  return features;
}

// Covers both ways to place a feature: three coordinates are used as they are, two take their
// height from the ground. The plane rises 0.5 per metre of z, so a wrong lookup position gives a
// visibly wrong height.
TEST_F(HoleBuilderTest, FeaturesArePackedTheWayTheFeatureDecoderReadsThem) {
  json description = MinimalDescription();
  description["terrain"]["height"] = json::parse(R"([{"type": "plane", "height": 2, "slope": [0, 0.5]}])");
  description["features"] = json::parse(R"({
    "Tree": [{"id": 6, "at": [3, 4.5, -7], "tier": 2, "rotation": [0, 90, 0], "scale": 2.5},
             {"id": 7, "at": [-4, 10], "tier": 2, "shadow": 0.3333333, "rotation": [10, 20, 30], "scale": 0.8}],
    "ExpandedRock": [{"id": 12, "at": [1, 5], "tier": 1, "shadow": 0,
                      "gradientR": [0.3, 0.2, 0.1], "gradientG": [0.5, 0.25, 1], "surfaceNormal": [0.6, 0.8, 0]}]
  })");
  const ArchiveContents contents = Build(description);
  EXPECT_FALSE(contents.data.count("Rock.drc")) << "no rocks, no entry";
  EXPECT_EQ(contents.names.back(), "ExpandedRock.drc");

  const DecodedMesh treeCloud = Mesh(contents, "Tree.drc");
  EXPECT_TRUE(treeCloud.normals.empty());
  const std::vector<UnpackedFeature> trees = Unpack(treeCloud, 3);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0].position.x, 3);
  EXPECT_EQ(trees[0].position.y, 4.5f);
  EXPECT_EQ(trees[0].position.z, -7);
  EXPECT_EQ(trees[0].euler.y, 90);
  // Index 1 is the second point of the first tree and index 2 its third, where -250 is the scale
  // 2.5 times -100.
  EXPECT_EQ(treeCloud.positions[1].y, -90) << "stored as the negated angle";
  EXPECT_EQ(treeCloud.positions[2].x, -250);
  EXPECT_FLOAT_EQ(trees[0].scale, 2.5f);
  EXPECT_EQ(trees[0].id, 6);
  EXPECT_EQ(trees[0].tier, 2);
  EXPECT_EQ(trees[0].shadow, 1.0f);
  EXPECT_EQ(treeCloud.positions[2].z, 2) << "weight 1 keeps the bare tier";

  // The second tree gave only x and z, so at z = 10 it stands at height 7; the first tree kept its
  // own 4.5 at z = -7, where the ground is at -1.5.
  EXPECT_EQ(trees[1].position.y, 2 + 0.5f * 10) << "placed on the ground";
  EXPECT_EQ(trees[1].euler.x, 10);
  EXPECT_EQ(trees[1].euler.z, 30);
  EXPECT_NEAR(trees[1].scale, 0.8f, 1e-6);
  EXPECT_EQ(trees[1].id, 7);
  EXPECT_EQ(trees[1].tier, 2);
  // Point 5 is the third point of the second tree, 1 x 3 + 2. The weight 0.3333333 times 15 rounds
  // to 5, hence 2 x 16 + 5.
  EXPECT_EQ(treeCloud.positions[5].z, 37) << "tier 2, weight 5/15";
  EXPECT_FLOAT_EQ(trees[1].shadow, 5.0f / 15.0f);

  const std::vector<UnpackedFeature> rocks = Unpack(Mesh(contents, "ExpandedRock.drc"), 6);
  ASSERT_EQ(rocks.size(), 1u);
  EXPECT_EQ(rocks[0].id, 12);
  EXPECT_EQ(rocks[0].tier, 1);
  // A weight of zero is different from no weight given: the code is 1 x 16 + 0 = 16, which still
  // reads as tier 1, while leaving it out means full weight.
  EXPECT_EQ(rocks[0].shadow, 0.0f);
  EXPECT_NEAR(rocks[0].gradientR.x, 0.3f, 1e-6);
  EXPECT_NEAR(rocks[0].gradientR.y, 0.2f, 1e-6);
  EXPECT_NEAR(rocks[0].gradientR.z, 0.1f, 1e-6);
  // Point 3 is the first gradient, and its stored x is the described z, 0.1 x 100.
  EXPECT_NEAR(Mesh(contents, "ExpandedRock.drc").positions[3].x, 10, 1e-5);
  EXPECT_NEAR(rocks[0].gradientG.z, 1.0f, 1e-6);
  EXPECT_NEAR(rocks[0].normal.x, 0.6f, 1e-6);
  EXPECT_NEAR(rocks[0].normal.y, 0.8f, 1e-6);
}

// Positions in hole.json are local coordinates plus the map offset, and the record's Y holds the
// local z. The offset's x and z differ (512 and 256), so exchanging them would be noticed.
TEST_F(HoleBuilderTest, RecordsHoldTheHoleInMapCoordinates) {
  json description = MinimalDescription();
  description["hole"] = json::parse(R"({"GlobalId": 41, "HoleNumber": 2, "Biome": "Desert", "DoglegOrder": "LeftRight",
    "ProviderId": 9, "HasTargets": true, "RefLat": 47.25, "RefLon": -122.5, "CourseGenVersion": 3})");
  description["holemap"]["reflectionProbePoint"] = {1, 30, 12};
  description["holemap"]["oceanVersion"] = 2025;
  // The id does not fit into 32 bits, so it checks that dogleg ids are carried in a wider integer
  // than the hole's own GlobalId, for which 3000000000 is refused.
  description["doglegs"].push_back(json::parse(R"({"id": 5000000000, "points": [[-1.5, 2.25], [2, 22]]})"));
  description["tees"].push_back(json::parse(R"({"sets": [3], "at": [-4.75, 0.5]})"));
  const ArchiveContents contents = Build(description);

  const auto& holemapBytes = contents.data.at("Holemap.json");
  const json holemap = json::parse(holemapBytes.begin(), holemapBytes.end());
  EXPECT_EQ(holemap["mapOffset"], json::parse(R"({"x": 512.0, "y": 3.0, "z": 256.0})"));
  // Only the horizontal extent is recorded; y stays 0 whatever the heights are.
  EXPECT_EQ(holemap["mapSize"], json::parse(R"({"x": 20.0, "y": 0.0, "z": 30.0})")) << "the ground's bounds";
  EXPECT_EQ(holemap["reflectionProbePoint"], json::parse(R"({"x": 1.0, "y": 30.0, "z": 12.0})"));
  EXPECT_EQ(holemap["oceanVersion"], 2025);

  const auto& holeBytes = contents.data.at("hole.json");
  const json hole = json::parse(holeBytes.begin(), holeBytes.end());
  EXPECT_EQ(hole["GlobalId"], 41);
  EXPECT_EQ(hole["HoleNumber"], 2);
  EXPECT_EQ(hole["Biome"], "Desert");
  EXPECT_EQ(hole["DoglegOrder"], "LeftRight");
  // The order is written twice, as the name and as this number, and the two have to agree.
  EXPECT_EQ(hole["DoglegOrderType"], 1);
  EXPECT_EQ(hole["ProviderId"], 9);
  EXPECT_EQ(hole["HasTargets"], true);
  EXPECT_EQ(hole["RefLat"], 47.25);
  EXPECT_EQ(hole["RefLon"], -122.5);
  EXPECT_EQ(hole["CourseGenVersion"], 3);
  ASSERT_EQ(hole["Doglegs"].size(), 2u);
  EXPECT_EQ(hole["Doglegs"][1]["GlobalId"], 5000000000);
  for (size_t d = 0; d < 2; ++d) {
    const json& line = hole["Doglegs"][d]["Line"];
    const json& points = description["doglegs"][d]["points"];
    ASSERT_EQ(line.size(), points.size());
    for (size_t i = 0; i < line.size(); ++i) {
      // What the loader computes: the float record value minus the offset.
      EXPECT_NEAR(line[i]["X"].get<float>() - 512.0f, points[i][0].get<float>(), 1e-4);
      EXPECT_NEAR(line[i]["Y"].get<float>() - 256.0f, points[i][1].get<float>(), 1e-4);
    }
  }
  ASSERT_EQ(hole["TeeLocations"].size(), 2u);
  EXPECT_EQ(hole["TeeLocations"][0]["Sets"], json::parse("[1, 2]"));
  // The result 507.25 is exact in binary, so no tolerance is needed.
  EXPECT_EQ(hole["TeeLocations"][1]["X"], 512 - 4.75);
  EXPECT_EQ(hole["TeeLocations"][1]["Y"], 256.5);
}

class EncryptionTest : public HoleBuilderTest, public testing::WithParamInterface<ZipEncryption> {};

// Runs once per encryption method. The method is checked for each entry because a zip archive
// records it per entry, so a single unencrypted one would otherwise go unnoticed.
TEST_P(EncryptionTest, EveryEntryNeedsThePassword) {
  const ArchiveContents contents = Build(MinimalDescription(), GetParam());
  const std::uint16_t method = GetParam() == ZipEncryption::Aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
  ASSERT_FALSE(contents.names.empty());
  for (const auto& [name, used] : contents.encryption) EXPECT_EQ(used, method) << name;

  // One key that differs only in its last character, an empty one, and a null pointer for no key
  // at all.
  for (const char* wrong : {"s3cret-Pa56", "", static_cast<const char*>(nullptr)}) {
    std::string error;
    EXPECT_FALSE(ReadArchive(PathOf("hole.zip"), wrong, error)) << (wrong ? wrong : "no password");
  }
  // Each entry is refused on its own, not just the first.
  const auto archive = engine::ZipArchive::OpenFile(PathOf("hole.zip"));
  // ReadArchive above fails as soon as one entry cannot be read, which says nothing about the
  // others, so here they are tried one at a time.
  archive->SetPassword("wrong");
  for (const engine::ZipEntry& entry : archive->Entries())
    EXPECT_THROW(archive->ReadEntry(entry), engine::ZipException) << entry.name;
}

INSTANTIATE_TEST_SUITE_P(Methods, EncryptionTest,
                         testing::Values(ZipEncryption::TraditionalPkware, ZipEncryption::Aes256),
                         [](const testing::TestParamInfo<ZipEncryption>& info) {
                           return info.param == ZipEncryption::Aes256 ? "Aes256" : "TraditionalPkware";
                         });

// One change to the minimal description that must make it unacceptable, with the text that the
// refusal has to contain.
struct BadCase {
  // Used as the suffix of the test's name, so it follows the same rules as HeightCase's name.
  const char* name;
  const char* pointer;  // JSON pointer to change ("" for the whole description)
  const char* value;    // new value; "DELETE" removes the key
  const char* message;  // part of the error
};

class BadDescriptionTest : public HoleBuilderTest, public testing::WithParamInterface<BadCase> {};

// Applies a single change to a description that is otherwise accepted, so the refusal can only
// come from that change. Parsing and building share one try block because some faults are visible
// only when the surfaces are laid on the grid.
TEST_P(BadDescriptionTest, IsRefusedWithTheReason) {
  json description = MinimalDescription();
  const BadCase& bad = GetParam();
  const json::json_pointer pointer(bad.pointer);
  if (std::string(bad.value) == "DELETE") {
    // A JSON pointer names the value itself, so the key is removed through its parent object.
    description[pointer.parent_pointer()].erase(pointer.back());
  } else {
    // Writing through a pointer creates what does not exist: "/features" adds a key, and an index
    // equal to the array's size, as in "/tees/1", appends an element.
    description[pointer] = json::parse(bad.value);
  }
  try {
    HoleBuilder::BuildEntries(HoleDescription::FromJson(description));
    ADD_FAILURE() << "accepted";
  } catch (const HoleBuildError& error) {
    // Matches part of the message only, so the wording around it may change without touching the
    // cases.
    EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
  }
}

// Each value is chosen to break one rule alone. A GlobalId of 3000000000 exceeds the signed 32-bit
// limit 2147483647; a spacing of 0.001 would make 20000 x 30000 cells; an apron from x = -32 puts
// the grid's edge 22 m in, which is no multiple of 5; the later ellipse with radii 5 and 4 hides
// the green's 4 and 3; the 30 x 40 fairway swallows the 20 x 30 grid and leaves no rough.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptionTest,
    testing::Values(
        BadCase{"UnknownKey", "/hole/Globalid", "1", "hole: unknown key \"Globalid\""},
        BadCase{"MissingGlobalId", "/hole/GlobalId", "DELETE", "hole: missing \"GlobalId\""},
        BadCase{"GlobalIdTooLarge", "/hole/GlobalId", "3000000000", "hole.GlobalId: integer out of range"},
        BadCase{"DoglegOrderCase", "/hole/DoglegOrder", "\"leftright\"", "hole.DoglegOrder: expected NoOrder"},
        BadCase{"NoDoglegs", "/doglegs", "[]", "doglegs: expected 1 to 64 elements"},
        BadCase{"DoglegWithoutPoints", "/doglegs/0/points", "[]", "doglegs[0].points: expected 1 to"},
        BadCase{"TeeSetTwice", "/tees/1", R"({"sets": [2], "at": [3, 0]})",
                "tees[1].sets[0]: tee set 2 is served by two tees"},
        BadCase{"NoTeeSet", "/tees/0/sets", "[]", "tees: no tee names a tee set"},
        BadCase{"PointNotAPair", "/tees/0/at", "[1, 2, 3]", "tees[0].at: expected [x, z]"},
        BadCase{"HugeNumber", "/tees/0/at", "[1e300, 0]", "tees[0].at[0]: number out of range"},
        BadCase{"GridNotWholeSpacings", "/terrain/grid/max", "[10.5, 28]", "whole number of spacings"},
        BadCase{"GridTooLarge", "/terrain/grid/spacing", "0.001", "too many grid cells"},
        BadCase{"ApronOffTheGridsLines", "/terrain/grid/apron", R"({"min": [-32, -22], "max": [33, 38], "spacing": 5})",
                "terrain.grid.apron: the grid's edges must lie on the apron's lines"},
        BadCase{"ApronInsideTheGrid", "/terrain/grid/apron", R"({"min": [-10, -2], "max": [30, 38], "spacing": 5})",
                "the apron must reach beyond the grid on every side"},
        BadCase{"ApronFinerThanTheGrid", "/terrain/grid/apron", R"({"min": [-30, -22], "max": [30, 38], "spacing": 0.5})",
                "terrain.grid.apron.spacing: expected a whole number of the grid's spacings"},
        BadCase{"ZeroSpacing", "/terrain/grid/spacing", "0", "terrain.grid.spacing: expected a positive number"},
        BadCase{"UnknownPrimitive", "/terrain/height/0", R"({"type": "cliff"})",
                "terrain.height[0].type: expected flat"},
        BadCase{"UnknownLayer", "/terrain/surfaces/1/layer", "\"Fairways\"", "unknown layer \"Fairways\""},
        BadCase{"MeshOnlyLayerAsSurface", "/terrain/surfaces/1/layer", "\"PhysicsMesh\"",
                "can only be given as a mesh"},
        BadCase{"WaterWithoutLevel", "/terrain/surfaces/1/layer", "\"Lake\"", "a water surface needs a \"level\""},
        BadCase{"LevelOnTeebox", "/terrain/surfaces/1/level", "1", "only water surfaces have a level"},
        BadCase{"SurfaceOffTheGrid", "/terrain/surfaces/2/shape/center", "[40, 40]",
                "terrain.surfaces[2] (Green) covers no grid point"},
        BadCase{"SurfaceHiddenByLaterOnes", "/terrain/surfaces/3",
                R"({"layer": "Rough2", "shape": {"type": "ellipse", "center": [2, 22], "radii": [5, 4]}})",
                "terrain.surfaces[2] (Green) is covered by the surfaces after it"},
        BadCase{"NoTeebox", "/terrain/surfaces/1/layer", "\"AdjTeebox\"", "the hole needs a Teebox layer"},
        BadCase{"NoRoughLeft", "/terrain/surfaces/0/shape", R"({"type": "rect", "center": [0, 13], "size": [30, 40]})",
                "no ground is left for the Rough"},
        BadCase{"SurfacesWithoutGrid", "/terrain/grid", "DELETE", "terrain: heights and surfaces need a \"grid\""},
        BadCase{"LayerTwice", "/terrain/meshes",
                R"([{"layer": "Fairway", "positions": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [[0,1,2]]}])",
                "layer Fairway is already given"},
        BadCase{"TriangleIndexOutOfRange", "/terrain/meshes",
                R"([{"layer": "Bridge", "positions": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [[0,1,3]]}])",
                "terrain.meshes[0].triangles[0][2]: integer out of range"},
        BadCase{"DegenerateTriangle", "/terrain/meshes",
                R"([{"layer": "Bridge", "positions": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [[0,1,1]]}])",
                "three different corners"},
        BadCase{"FeatureTierTooHigh", "/features", R"({"Tree": [{"id": 1, "at": [0, 0], "tier": 16}]})",
                "features.Tree[0].tier: integer out of range"},
        BadCase{"FeatureNegativeId", "/features", R"({"Rock": [{"id": -1, "at": [0, 0]}]})",
                "features.Rock[0].id: integer out of range"},
        BadCase{"TierZeroWithShade", "/features", R"({"Tree": [{"id": 1, "at": [0, 0], "tier": 0, "shadow": 0.5}]})",
                "always has shadow weight 1"},
        BadCase{"GradientOnPlainRock", "/features", R"({"Rock": [{"id": 1, "at": [0, 0], "gradientR": [1, 0, 0]}]})",
                "features.Rock[0]: unknown key \"gradientR\""},
        BadCase{"FeatureOffTheGround", "/features", R"({"Foliage": [{"id": 1, "at": [90, 0]}]})",
                "features.Foliage[0]: no ground under the feature"},
        BadCase{"UnknownFeatureKind", "/features", R"({"Trees": []})", "features: unknown key \"Trees\""}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The minimal hole already has one green, so 24 more make 25, one over the limit.
TEST_F(HoleBuilderTest, TooManyGreensAreRefused) {
  json description = MinimalDescription();
  for (int g = 0; g < 24; ++g) {
    // Unit squares in two rows of twelve; g / 12 is an integer division that gives the row, 0 or
    // 1. The first row starts at z = 25, just where the existing green ends, so no green hides
    // another and the refusal is about their number.
    json shape = {{"type", "rect"}, {"center", {-9.5 + (g % 12), 25.5 + g / 12}}, {"size", {1, 1}}};
    description["terrain"]["surfaces"].push_back({{"layer", "Green"}, {"shape", shape}});
  }
  try {
    HoleBuilder::BuildEntries(HoleDescription::FromJson(description));
    ADD_FAILURE() << "accepted 25 greens";
  } catch (const HoleBuildError& error) {
    EXPECT_STREQ(error.what(), "terrain: at most 24 greens, found 25");
  }
}

// Calls the tool's entry function directly with argument lists and a string stream for its
// messages, first with commands that must fail and then with one that must succeed.
TEST_F(HoleBuilderTest, CommandLineWritesTheArchiveOrFailsWithExitCodeOne) {
  const std::string descriptionPath = PathOf("description.json");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the tool reads it.
  std::ofstream(descriptionPath) << MinimalDescription().dump();
  const std::string out = PathOf("out.zip");

  struct Run {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  json broken = MinimalDescription();
  broken["tees"][0]["sets"] = json::array();
  const std::string brokenPath = PathOf("broken.json");
  std::ofstream(brokenPath) << broken.dump();
  const std::string notJsonPath = PathOf("not.json");
  // Cut off in the middle of an object, so it fails as JSON and not as a hole description.
  std::ofstream(notJsonPath) << "{\"hole\": ";

  // Covers the stages in turn: arguments, reading the file, parsing it, checking the hole, and
  // writing the archive.
  const std::vector<Run> failures = {
      {{descriptionPath, out}, 1, "usage: holebuilder"},
      {{descriptionPath, out, "--password"}, 1, "--password needs a value"},
      {{descriptionPath, "--password", kPassword}, 1, "usage: holebuilder"},
      {{descriptionPath, out, "--password", kPassword, "--zip64"}, 1, "unknown option --zip64"},
      {{descriptionPath, out, "--password", ""}, 1, "password must not be empty"},
      {{PathOf("missing.json"), out, "--password", kPassword}, 1, "cannot read"},
      {{notJsonPath, out, "--password", kPassword}, 1, "not valid JSON"},
      {{brokenPath, out, "--password", kPassword}, 1, "broken.json: tees: no tee names a tee set"},
      {{descriptionPath, PathOf("no/such/folder/out.zip"), "--password", kPassword}, 1, "cannot"},
  };
  for (const Run& run : failures) {
    std::ostringstream err;
    EXPECT_EQ(RunHoleBuilder(run.args, err), run.code) << err.str();
    EXPECT_NE(err.str().find(run.message), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find(kPassword), std::string::npos) << "the password is never printed";
    // The runs share this output path, so it must still be absent after each of them; a failed run
    // may leave nothing there for the next one to find.
    EXPECT_FALSE(std::filesystem::exists(out));
  }

  std::ostringstream err;
  // Options may stand before, between or after the two paths. This run comes last because it
  // creates the file whose absence the loop relies on.
  EXPECT_EQ(RunHoleBuilder({"--aes", descriptionPath, "--password", kPassword, out}, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string error;
  const std::optional<ArchiveContents> contents = ReadArchive(out, kPassword, error);
  ASSERT_TRUE(contents) << error;
  EXPECT_EQ(contents->encryption.at("hole.json"), ZIP_EM_AES_256);
}

// The sample holes the build makes, read with the demo keys.
struct SampleHole {
  // Both the key's name in the demo key file and, without its scheme, the path of the archive in
  // the packaged assets.
  const char* url;
  std::uint16_t encryption;
  std::vector<float> pinDistances;  // from the first tee, in dogleg order
};

// Reads a sample hole with its demo key; none when it cannot be read.
std::optional<ArchiveContents> ReadSampleHole(const std::string& url, std::string& error) {
  std::ifstream keysFile(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value that is not an
  // object, so it ends in the error below and does not throw.
  const json keys = json::parse(keysFile, nullptr, false);
  // The lookup further down uses the constant form of operator[], which requires the key to exist,
  // so it has to be checked first.
  if (!keys.is_object() || !keys.contains(url)) {
    error = "data/demo/keys.json has no key for " + url;
    return std::nullopt;
  }
  const std::string path = std::string(TALVIK_PACKAGED_DIR) + "/" + url.substr(std::string("assets://").size());
  std::optional<ArchiveContents> contents = ReadArchive(path, keys[url].get<std::string>().c_str(), error);
  if (!contents) error += " (the talvik_sample_holes target builds " + path + ")";
  return contents;
}

class SampleHoleTest : public testing::TestWithParam<SampleHole> {};

// Checks that the parts of a built sample fit together: the first tee lies on the tee box and the
// ground, and each dogleg ends on a green at the distance listed for it.
TEST_P(SampleHoleTest, IsAPlayableHole) {
  const SampleHole& sample = GetParam();
  std::string error;
  const std::optional<ArchiveContents> contents = ReadSampleHole(sample.url, error);
  ASSERT_TRUE(contents) << error;
  for (const auto& [name, method] : contents->encryption) EXPECT_EQ(method, sample.encryption) << name;
  for (const char* required : {"Holemap.json", "hole.json", "PhysicsMesh.drc", "Rough.drc", "Teebox.drc"}) {
    EXPECT_TRUE(contents->data.count(required)) << required;
  }

  const auto& holemapBytes = contents->data.at("Holemap.json");
  const json holemap = json::parse(holemapBytes.begin(), holemapBytes.end());
  // The records hold map coordinates; subtracting this offset brings them into the space of the
  // decoded meshes.
  const float offsetX = holemap["mapOffset"]["x"], offsetZ = holemap["mapOffset"]["z"];
  const auto& holeBytes = contents->data.at("hole.json");
  const json hole = json::parse(holeBytes.begin(), holeBytes.end());

  std::vector<DecodedMesh> greens;
  // Greens are numbered from 1 without gaps, so the first missing number ends the search.
  for (int g = 1; contents->data.count("Green_" + std::to_string(g) + ".drc"); ++g) {
    greens.push_back(DecodeWorldMesh(contents->data.at("Green_" + std::to_string(g) + ".drc")));
  }
  // Stops here on a mismatch, since the loop below indexes the distances by dogleg and relies on
  // equal counts.
  ASSERT_EQ(greens.size(), sample.pinDistances.size());

  const json& tee = hole["TeeLocations"][0];
  const float teeX = tee["X"].get<float>() - offsetX, teeZ = tee["Y"].get<float>() - offsetZ;
  EXPECT_TRUE(CoversPoint(DecodeWorldMesh(contents->data.at("Teebox.drc")), teeX, teeZ)) << "the tee is on the tee box";
  EXPECT_TRUE(CoversPoint(DecodeWorldMesh(contents->data.at("PhysicsMesh.drc")), teeX, teeZ));

  // Every dogleg ends on its own green, or the loader would prune it.
  const json& doglegs = hole["Doglegs"];
  ASSERT_EQ(doglegs.size(), greens.size());
  EXPECT_EQ(doglegs[0]["GlobalId"], hole["GlobalId"]) << "the first line is the active one";
  for (size_t d = 0; d < doglegs.size(); ++d) {
    const json& end = doglegs[d]["Line"].back();
    const float x = end["X"].get<float>() - offsetX, z = end["Y"].get<float>() - offsetZ;
    int onGreens = 0;
    // Counts the greens under the line's end: zero means that it misses them, two that greens
    // overlap.
    for (const DecodedMesh& green : greens) onGreens += CoversPoint(green, x, z) ? 1 : 0;
    EXPECT_EQ(onGreens, 1) << "dogleg " << d;
    // Measured in a straight line from the tee, not along the dogleg, and allowed to be 1 m off.
    EXPECT_NEAR(std::hypot(x - teeX, z - teeZ), sample.pinDistances[d], 1.0) << "dogleg " << d;
  }
}

// The distances follow the dogleg order, not their size: the first belongs to the active line,
// such as 160 before 55.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleHoleTest,
    testing::Values(SampleHole{"assets://TargetRange/Sample/Hole01.zip", ZIP_EM_AES_256, {160, 55, 85, 115, 180}},
                    SampleHole{
                        "assets://DistanceRange/Sample/Hole01.zip", ZIP_EM_TRAD_PKWARE, {250, 50, 100, 150, 200}}),
    [](const testing::TestParamInfo<SampleHole>& info) {
      // Only the first url contains "Target", which is enough to give the two samples different
      // names.
      return std::string(info.param.url).find("Target") != std::string::npos ? "TargetRange" : "DistanceRange";
    });

// Needs the same built archive and demo key as the tests above, and checks the optional layers and
// features that IsAPlayableHole does not ask for.
TEST(SampleHoleFeatures, TargetRangeHasTreesRocksWaterAndBunkers) {
  std::string error;
  const std::optional<ArchiveContents> contents = ReadSampleHole("assets://TargetRange/Sample/Hole01.zip", error);
  ASSERT_TRUE(contents) << error;
  for (const char* name : {"Fairway.drc", "Bunker.drc", "Lake.drc", "UnderWater.drc", "Tree.drc", "Rock.drc"}) {
    EXPECT_TRUE(contents->data.count(name)) << name;
  }
  const DecodedMesh ground = DecodeWorldMesh(contents->data.at("PhysicsMesh.drc"));
  // Plain trees take three points per instance; the six-point form carries gradients and a normal.
  const auto trees = Unpack(DecodeWorldMesh(contents->data.at("Tree.drc")), 3);
  EXPECT_GE(trees.size(), 10u);
  for (const UnpackedFeature& tree : trees) {
    // A tree off the collider would have no ground beneath it, so each position is tested against
    // the physics mesh and not against a drawn layer.
    EXPECT_TRUE(CoversPoint(ground, tree.position.x, tree.position.z));
    EXPECT_GE(tree.tier, 1);
    EXPECT_LE(tree.tier, 4) << "trees have tiers 1 to 4";
  }
}

}  // namespace
}  // namespace Talvik::Tools
