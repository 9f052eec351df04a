#include "src/environment/layout/GolfTerrainUtil.h"

#include <gtest/gtest.h>

#include <limits>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using GameModes::GolfTerrainUtil;
using Shared::Layers;

std::shared_ptr<engine::Mesh> Square(float y, float size, float cx = 0.0f, float cz = 0.0f) {
  const float h = size * 0.5f;
  auto mesh = std::make_shared<engine::Mesh>("square");
  mesh->SetVertices({{cx - h, y, cz - h}, {cx + h, y, cz - h}, {cx - h, y, cz + h}, {cx + h, y, cz + h}});
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

GameObject* Surface(std::shared_ptr<engine::Mesh> mesh, const char* layer, const char* tag = nullptr) {
  Layers::Get();
  GameObject* go = GameObject::Create("surface");
  go->SetLayer(engine::LayerMask::NameToLayer(layer));
  if (tag) go->SetTag(tag);
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(std::move(mesh));
  return go;
}

class GolfTerrainUtilTest : public ComponentTest {};

TEST_F(GolfTerrainUtilTest, InBoundsOnlyAboveTheIsland) {
  Surface(Square(0.0f, 100.0f), Layers::IslandLayerName);
  EXPECT_FALSE(GolfTerrainUtil::CheckOutOfBounds(Vector3(10, 0, 10)));
  EXPECT_TRUE(GolfTerrainUtil::CheckOutOfBounds(Vector3(300, 0, 10)));
  Vector3 inBounds;
  engine::LogCapture capture;
  ASSERT_TRUE(GolfTerrainUtil::TryGetNearestInBoundsPosition(Vector3(60, 0, 0), inBounds));
  EXPECT_NEAR(inBounds.x, 50.0f, 1.01f);
  // No collision terrain under it: height 0 with the warning.
  EXPECT_EQ(inBounds.y, 0.0f);
  EXPECT_TRUE(capture.Contains("Failed to sample terrain position."));
}

TEST_F(GolfTerrainUtilTest, NearestPositionOverEmptySpaceGivesUp) {
  Vector3 result(1, 1, 1);
  EXPECT_FALSE(GolfTerrainUtil::TryGetNearestPosition(Vector3::zero(), Layers::Get().IslandLayerMask, result));
  EXPECT_EQ(result, Vector3::zero());
}

TEST_F(GolfTerrainUtilTest, HazardDropWalk) {
  Vector3 drop(1, 1, 1);
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(0.8f, 0, 0), Vector3::zero(), drop, 2.5f));
  EXPECT_EQ(drop, Vector3::zero());
  // Acceptable ground only from 3.6 m back: probes at 1, 2 and 3 m reach no further.
  Surface(Square(0.0f, 10.0f, 8.6f + 5.0f, 0.0f), Layers::TerrainTypeLayerName, "Fairway");
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(3.5f, 0, 0), Vector3::zero(), drop, 2.5f));
  ASSERT_TRUE(GolfTerrainUtil::FindHazardDropPosition(Vector3(30, 0, 0), Vector3::zero(), drop, 2.5f));
  EXPECT_GT(drop.x, 5.0f);
  // Start and stop that are not finite numbers end the walk at once.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(nan, 0, 0), Vector3::zero(), drop, 2.5f));
}

TEST_F(GolfTerrainUtilTest, DropSurfacesExcludePathsAndWater) {
  Surface(Square(0.0f, 200.0f), Layers::TerrainTypeLayerName, "Path");
  Vector3 drop;
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(20, 0, 0), Vector3::zero(), drop, 2.5f));
}

TEST_F(GolfTerrainUtilTest, NearestLandSkipsWater) {
  Surface(Square(0.0f, 10.0f), Layers::TerrainTypeLayerName, "Water");
  Surface(Square(0.0f, 10.0f, 20.0f), Layers::TerrainTypeLayerName, "Fairway");
  Vector3 land = GolfTerrainUtil::FindNearestOnLandPosition(Vector3(0, 0, 0), 1.0f);
  EXPECT_GE(land.x, 15.0f - 1e-3f);
  Vector3 onFairway = GolfTerrainUtil::FindNearestOnLandPosition(Vector3(20, 0, 0), 1.0f);
  EXPECT_LE(Vector3::Distance(onFairway, Vector3(20, 0, 0)), 1.0f + 1e-3f);
}

TEST_F(GolfTerrainUtilTest, TreeAreaWithoutAHoleMapIsAHazard) {
  Surface(Square(0.0f, 10.0f), Layers::TreeAreaLayerName);
  EXPECT_TRUE(GolfTerrainUtil::CheckTreeAreaHazard(Vector3::zero()));
  EXPECT_FALSE(GolfTerrainUtil::CheckTreeAreaHazard(Vector3(50, 0, 0)));
}

}  // namespace
}  // namespace Talvik::Test
