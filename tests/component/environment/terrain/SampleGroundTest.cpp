/*
 * Asks static ground queries for surface type, height, normal, water and bounds at known points of
 * a loaded hole. SampleHole unpacks the archive into the fixture, BuildTerrainLayers makes the
 * layer objects and LoadTerrain fills them, so a query only makes sense after those three steps.
 * Most tests get there through Load, which also keeps the hole record for the dogleg check. One
 * test uses an archive built in memory instead, to see how a bad mesh is refused.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "component/environment/terrain/SampleHole.h"
#include "engine/physics/MeshCollider.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/TerrainLayers.h"
#include "src/shared/util/InvalidResourceException.h"
#include "src/shared/util/TerrainUtil.h"
#include "tests/fixtures/DracoFixture.h"
#include "tests/fixtures/ZipFixture.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::HoleMap::TerrainMesh;
using Features::HoleMap::TerrainMeshes;
using Shared::TerrainType;
using Shared::TerrainUtil;

class SampleGroundTest : public ComponentTest {
 protected:
  // Materials are left empty, since the queries look at geometry only. A failed load is an EXPECT
  // and not an ASSERT, so the terrain is returned and the test goes on either way.
  TerrainMeshes* Load() {
    auto records = SampleHole::Open(_zip);
    _hole = records.second;
    TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
    EXPECT_TRUE(terrain->LoadTerrain(*_zip, {}));
    return terrain;
  }
  // Filled by reference in SampleHole::Open and kept here so that LoadTerrain can read from it.
  std::unique_ptr<engine::ZipArchive> _zip;
  // Empty when unpacking gives no hole record, so check has_value before use.
  std::optional<Features::HoleMap::HoleInfo> _hole;
};

TEST_F(SampleGroundTest, SurfacesOfTheTargetRange) {
  Load();
  struct Case {
    float x, z;
    TerrainType type;
  } cases[] = {{0, 30, TerrainType::Fairway}, {-10, 54.08f, TerrainType::Green}, {1, 45, TerrainType::Sand},
               {60, 30, TerrainType::Rough},  {40, 125, TerrainType::Water},      {0, 0, TerrainType::Teebox}};
  for (const Case& c : cases) {
    EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(c.x, 0, c.z)), c.type) << c.x << "," << c.z;
    // Water alone counts as a hazard: the sand case at (1, 45) must give false here too.
    EXPECT_EQ(TerrainUtil::CheckWaterHazard(Vector3(c.x, 0, c.z)), c.type == TerrainType::Water);
  }
  Vector3 normal;
  ASSERT_TRUE(TerrainUtil::GetSurfaceNormal(Vector3(0, 0, 30), normal));
  // For a unit normal, y above 0.99 means a slope of less than about 8.1 degrees.
  EXPECT_GT(normal.y, 0.99f);
  // The -100 passed in lies outside the accepted range of -5 to 10, so getting it back would fail
  // the test.
  const float h = TerrainUtil::SampleTerrainHeight(Vector3(0, 0, 100), -100.0f);
  EXPECT_GT(h, -5.0f);
  EXPECT_LT(h, 10.0f);
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(500, 0, 500)), TerrainType::Unknown);  // off the map
}

TEST_F(SampleGroundTest, GreensEnvelopTheirOwnPointsAndThePruningKeepsEveryDogleg) {
  TerrainMeshes* terrain = Load();
  auto* greens = terrain->GetGreens();
  EXPECT_TRUE(greens->Envelops(Vector3(-10, 0, 54.08f)));
  EXPECT_FALSE(greens->Envelops(Vector3(0, 0, 30)));     // the fairway
  EXPECT_FALSE(greens->Envelops(Vector3(900, 0, 900)));  // outside the terrain
  ASSERT_TRUE(_hole.has_value());
  const std::size_t before = _hole->Doglegs.size();
  _hole->PruneInvalidDoglegs([greens](const Vector3& p) { return greens->Envelops(p); });
  // An equal count means that no dogleg of the sample hole was dropped by the greens' own Envelops
  // test.
  EXPECT_EQ(_hole->Doglegs.size(), before);
  // Every green stands in a tall wall on the green-area layer.
  engine::GameObject* area = greens->Item(0)->Children().at(0).get();
  auto* wall = area->GetComponent<engine::MeshCollider>();
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->sharedMesh(), nullptr);
  EXPECT_GT(wall->sharedMesh()->bounds().max().y, 140.0f);
}

TEST_F(SampleGroundTest, AnEmptyLayerMeshIsRefusedWithItsName) {
  const std::string grid = [] {
    auto b = fixtures::EncodeDracoMesh(fixtures::GridTerrain(2, 1.0f));
    return std::string(b.begin(), b.end());
  }();
  fixtures::DracoFixtureMesh flat;
  flat.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};  // one triangle without area
  flat.triangles = {0, 1, 2};
  // The flat mesh encodes and can be stored like any other, so the refusal comes from its missing
  // area and not from a broken entry.
  auto fb = fixtures::EncodeDracoMesh(flat);
  auto zip = engine::ZipArchive::OpenBytes(fixtures::ZipFixture()
                                               .AddFile("PhysicsMesh.drc", grid)
                                               .AddFile("Rough.drc", std::string(fb.begin(), fb.end()))
                                               .AddFile("Teebox.drc", grid)
                                               .Bytes());
  // Starts before the load, so the error it writes is caught.
  engine::LogCapture capture;
  TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
  EXPECT_FALSE(terrain->LoadTerrain(*zip, {}));
  // Must be an ASSERT, because the next check reads element 0.
  ASSERT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
  EXPECT_NE(capture.Texts(engine::LogType::Error)[0].find("Terrain_Rough"), std::string::npos);
  // The refused mesh must not have reached the collider either.
  EXPECT_EQ(terrain->GetTerrainMeshObject(TerrainMesh::Rough)->GetComponent<engine::MeshCollider>()->sharedMesh(),
            nullptr);
}

}  // namespace
}  // namespace Talvik::Test

#include "src/environment/layout/GolfTerrainUtil.h"

namespace Talvik::Test {
namespace {

TEST_F(SampleGroundTest, TheIslandBoundsTheTargetRange) {
  Load();
  using GameModes::GolfTerrainUtil;
  EXPECT_FALSE(GolfTerrainUtil::CheckOutOfBounds(Vector3(0, 0, 30)));
  EXPECT_FALSE(GolfTerrainUtil::CheckOutOfBounds(Vector3(40, 0, 125)));  // the lake lies inside
  // The edge is expected near x = 85, so 88 is just past it.
  EXPECT_TRUE(GolfTerrainUtil::CheckOutOfBounds(Vector3(88, 0, 100)));
  Vector3 valid;
  ASSERT_TRUE(GolfTerrainUtil::TryValidatePlayerMovement(Vector3(0, 0, 30), valid));
  // Both points are put at y = 0, so only the sideways move is measured and any change of height
  // is ignored.
  EXPECT_LT(Vector3::Distance(Vector3(valid.x, 0, valid.z), Vector3(0, 0, 30)), 1.01f);
  Vector3 inBounds;
  ASSERT_TRUE(GolfTerrainUtil::TryGetNearestInBoundsPosition(Vector3(95, 0, 100), inBounds));
  EXPECT_NEAR(inBounds.x, 85.0f, 1.01f);  // the island's edge, within one step of the search
}

}  // namespace
}  // namespace Talvik::Test

namespace Talvik::Test {
namespace {

TEST_F(SampleGroundTest, SurfacesOfTheDistanceRange) {
  // Load would open the default url, so this test repeats its steps with another one.
  auto records = SampleHole::Open(_zip, "assets://DistanceRange/Sample/Hole01.zip");
  ASSERT_TRUE(records.second.has_value());
  TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
  ASSERT_TRUE(terrain->LoadTerrain(*_zip, {}));
  EXPECT_EQ(terrain->GetGreens()->Count(), 5);
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(0, 0, 50)), TerrainType::Fairway);
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(15, 0, 98.87f)), TerrainType::Green);
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(0, 0, 0)), TerrainType::Teebox);
  EXPECT_TRUE(terrain->GetGreens()->Envelops(Vector3(-18, 0, 148.92f)));
}

}  // namespace
}  // namespace Talvik::Test
