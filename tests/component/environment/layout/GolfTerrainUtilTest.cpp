/*
 * Runs the golf position queries against small flat colliders whose edges are known, so the
 * expected answers follow from the edge coordinates. What a query sees is decided by a collider's
 * layer and, for terrain types, its tag. The first tests place loose surfaces without a hole,
 * which also covers the answers given when no hole map exists. The later ones can build a hole
 * with terrain layers, a dogleg line and a pin, which the tree hazard and the green and fairway
 * checks work with.
 */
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

// The size is the full edge length: size 100 around 0 reaches from -50 to 50. The index order
// makes both triangles face up; reversing it would turn them away from rays cast from above.
std::shared_ptr<engine::Mesh> Square(float y, float size, float cx = 0.0f, float cz = 0.0f) {
  const float h = size * 0.5f;
  auto mesh = std::make_shared<engine::Mesh>("square");
  mesh->SetVertices({{cx - h, y, cz - h}, {cx + h, y, cz - h}, {cx - h, y, cz + h}, {cx + h, y, cz + h}});
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

// Fairway, path and water can share the terrain type layer and are then told apart by the tag
// alone. Without a tag the object keeps its default one.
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
  // The start is 10 outside the island's edge at x = 50. The tolerance accepts a point found up to
  // about 1 m from that edge.
  ASSERT_TRUE(GolfTerrainUtil::TryGetNearestInBoundsPosition(Vector3(60, 0, 0), inBounds));
  EXPECT_NEAR(inBounds.x, 50.0f, 1.01f);
  // No collision terrain under it: height 0 with the warning.
  EXPECT_EQ(inBounds.y, 0.0f);
  EXPECT_TRUE(capture.Contains("Failed to sample terrain position."));
}

TEST_F(GolfTerrainUtilTest, NearestPositionOverEmptySpaceGivesUp) {
  // Starts as (1, 1, 1) so that the zero checked below must have been written by the failing
  // query.
  Vector3 result(1, 1, 1);
  EXPECT_FALSE(GolfTerrainUtil::TryGetNearestPosition(Vector3::zero(), Layers::Get().IslandLayerMask, result));
  EXPECT_EQ(result, Vector3::zero());
}

TEST_F(GolfTerrainUtilTest, HazardDropWalk) {
  Vector3 drop(1, 1, 1);
  // There is no ground at all yet, so the walk has nothing to accept and the output is reset to
  // zero.
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(0.8f, 0, 0), Vector3::zero(), drop, 2.5f));
  EXPECT_EQ(drop, Vector3::zero());
  // Acceptable ground only from 3.6 m back: probes at 1, 2 and 3 m reach no further.
  Surface(Square(0.0f, 10.0f, 8.6f + 5.0f, 0.0f), Layers::TerrainTypeLayerName, "Fairway");
  // The fairway covers x = 8.6 to 18.6. A walk between 0 and 3.5 ends before it, while one toward
  // x = 30 crosses it.
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(3.5f, 0, 0), Vector3::zero(), drop, 2.5f));
  ASSERT_TRUE(GolfTerrainUtil::FindHazardDropPosition(Vector3(30, 0, 0), Vector3::zero(), drop, 2.5f));
  EXPECT_GT(drop.x, 5.0f);
  // Start and stop that are not finite numbers end the walk at once.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each comparison with NaN is false, so a loop that waits for the distance to be reached might
  // never finish. This call must return, and return false.
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(nan, 0, 0), Vector3::zero(), drop, 2.5f));
}

TEST_F(GolfTerrainUtilTest, DropSurfacesExcludePathsAndWater) {
  // The path covers the whole walk from x = 0 to 20, so the refusal comes from the tag and not
  // from missing ground.
  Surface(Square(0.0f, 200.0f), Layers::TerrainTypeLayerName, "Path");
  Vector3 drop;
  EXPECT_FALSE(GolfTerrainUtil::FindHazardDropPosition(Vector3(20, 0, 0), Vector3::zero(), drop, 2.5f));
}

// A rectangle from (x0, z0) to (x1, z1) at height y, facing up.
std::shared_ptr<engine::Mesh> Rect(float x0, float x1, float z0, float z1, float y = 0.0f) {
  auto mesh = std::make_shared<engine::Mesh>("rect");
  mesh->SetVertices({{x0, y, z0}, {x1, y, z0}, {x0, y, z1}, {x1, y, z1}});
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

TEST_F(GolfTerrainUtilTest, HazardDropMovesClearOfWater) {
  // The walk goes from the stop at x = 0 toward the start at x = 30; its first probe at x = 1
  // finds fairway 1.2 m from the water's edge at x = -0.2, so a drop needing 2.5 m moves 1.3 m on.
  struct Case {
    const char* name;
    bool pathBeyond;  // the ground 1.3 m on is cart path: the drop stays where the walk found it
    float dropX;
  } cases[] = {{"fairway beyond", false, 2.3f}, {"path beyond", true, 1.0f}};
  for (const Case& c : cases) {
    // Clears the scene between the cases; a fairway left over from the first would lie under the
    // path of the second.
    Reset();
    // In the second case the fairway stops at x = 2. The drop moved clear of the water would be at
    // 1.0 + 1.3 = 2.3, which is then on the path, so the drop stays at 1.0.
    Surface(Rect(-50, c.pathBeyond ? 2.0f : 50.0f, -50, 50), Layers::TerrainTypeLayerName, "Fairway");
    if (c.pathBeyond) Surface(Rect(2, 50, -50, 50), Layers::TerrainTypeLayerName, "Path");
    Surface(Rect(-10, -0.2f, -50, 50), Layers::WaterLayerName, "Water");
    Vector3 drop;
    ASSERT_TRUE(GolfTerrainUtil::FindHazardDropPosition(Vector3(30, 0, 0), Vector3::zero(), drop, 2.5f)) << c.name;
    EXPECT_NEAR(drop.x, c.dropX, 0.05f) << c.name;
    EXPECT_NEAR(drop.z, 0.0f, 0.05f) << c.name;
  }
}

TEST_F(GolfTerrainUtilTest, NearestLandSkipsWater) {
  // This water lies on the terrain type layer, so it has to be recognised by its tag. The fairway
  // spans x = 15 to 25, which makes 15 the nearest land to the origin.
  Surface(Square(0.0f, 10.0f), Layers::TerrainTypeLayerName, "Water");
  Surface(Square(0.0f, 10.0f, 20.0f), Layers::TerrainTypeLayerName, "Fairway");
  Vector3 land = GolfTerrainUtil::FindNearestOnLandPosition(Vector3(0, 0, 0), 1.0f);
  EXPECT_GE(land.x, 15.0f - 1e-3f);
  // A start that is already on land may still be moved, but by no more than 1 m.
  Vector3 onFairway = GolfTerrainUtil::FindNearestOnLandPosition(Vector3(20, 0, 0), 1.0f);
  EXPECT_LE(Vector3::Distance(onFairway, Vector3(20, 0, 0)), 1.0f + 1e-3f);
}

TEST_F(GolfTerrainUtilTest, TreeAreaWithoutAHoleMapIsAHazard) {
  // With no hole there is no pin or line to look toward, so standing inside the area is enough.
  // The square ends at x = 5, well short of the second position at 50.
  Surface(Square(0.0f, 10.0f), Layers::TreeAreaLayerName);
  EXPECT_TRUE(GolfTerrainUtil::CheckTreeAreaHazard(Vector3::zero()));
  EXPECT_FALSE(GolfTerrainUtil::CheckTreeAreaHazard(Vector3(50, 0, 0)));
}

}  // namespace
}  // namespace Talvik::Test

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/HoleLayout.h"
#include "src/scenes/TerrainLayers.h"
#include "component/environment/layout/TestHoleMap.h"

namespace Talvik::Test {
namespace {

using namespace Features::HoleMap;

class GolfHoleTest : public ComponentTest {
 protected:
  // A fairway plane with a green at (0, 100), one dogleg from (0, 0) to the green.
  TestHoleMap* MakeHole() {
    engine::GameObject* go = engine::GameObject::Create("HoleMap");
    auto* map = go->AddComponent<TestHoleMap>();
    go->AddComponent<HoleMapProvider>();
    map->terrain = Scenes::BuildTerrainLayers(go->transform());
    map->layout = Scenes::BuildHoleLayout(go->transform());
    // The fairway mesh and the physics mesh get the same square, x from -150 to 150 and z from -50
    // to 250, so that the surface type and the ground height agree wherever a test stands.
    auto fairway = map->terrain->GetTerrainMeshObject(TerrainMesh::Fairway);
    fairway->GetComponent<engine::MeshCollider>()->SetSharedMesh(Square(0.0f, 300.0f, 0.0f, 100.0f));
    map->terrain->GetTerrainMeshObject(TerrainMesh::PhysicsMesh)
        ->GetComponent<engine::MeshCollider>()->SetSharedMesh(Square(0.0f, 300.0f, 0.0f, 100.0f));
    HoleInfo hole;
    DoglegInfo d;
    d.DoglegPoints = {{0, 0}, {0, 100}};
    hole.Doglegs = {d};
    // The lines must be initialized before the pins, which are placed from the lines' end points.
    map->layout.doglegLines->Initialize(hole);
    map->layout.pins->Initialize(*map->layout.doglegLines);
    return map;
  }
  // The collider keeps its default size, so a tree blocks just a narrow strip around its position.
  // Tests must put it almost exactly on the way they want closed.
  static void Tree(Vector3 at) {
    engine::GameObject* tree = engine::GameObject::Create("tree");
    tree->SetLayer(engine::LayerMask::NameToLayer(Layers::TreeLayerName));
    tree->transform()->SetPosition(at);
    tree->AddComponent<engine::CapsuleCollider>();
  }
};

TEST_F(GolfHoleTest, TreeAreaHazardNeedsTreesTowardThePinAndTowardTheLine) {
  MakeHole();
  // Covers x = 20 to 40 and z = 40 to 60 with the ball at its centre, slightly above the fairway
  // so that the two surfaces do not coincide.
  Surface(Square(0.1f, 20.0f, 30.0f, 50.0f), Layers::TreeAreaLayerName);
  const Vector3 ball(30, 0, 50);
  EXPECT_FALSE(GolfTerrainUtil::CheckTreeAreaHazard(ball));  // open way to the pin
  // The way to the pin runs by (-30, 50) from the ball. This tree stands at (-5, 8) from it,
  // almost on that way, but far off the straight way to the line at x = 0.
  Tree(Vector3(25, 0, 58));                                  // toward the pin at (0, 0, 100)
  EXPECT_FALSE(GolfTerrainUtil::CheckTreeAreaHazard(ball));  // the way back to the line is open
  Tree(Vector3(25, 0, 50));                                  // toward the line at x = 0
  EXPECT_TRUE(GolfTerrainUtil::CheckTreeAreaHazard(ball));
  EXPECT_FALSE(GolfTerrainUtil::CheckTreeAreaHazard(Vector3(80, 0, 50)));  // outside the tree area
}

TEST_F(GolfHoleTest, ValidGreenAndFairway) {
  TestHoleMap* map = MakeHole();
  engine::GameObject* green = engine::Instantiate(map->terrain->GetGreens()->_greenPrefab,
                                                  map->terrain->GetGreens()->transform());
  // Spans z = 95 to 105 at height 0.05, just above the fairway at 0. A fairway check looking down
  // at (0, 100) therefore meets the green first.
  green->GetComponent<engine::MeshCollider>()->SetSharedMesh(Square(0.05f, 10.0f, 0.0f, 100.0f));
  EXPECT_FALSE(GolfTerrainUtil::CheckIsValidGreen(Vector3(0, 0, 100)));  // not one of the loaded greens
  EXPECT_TRUE(GolfTerrainUtil::CheckIsValidFairway(Vector3(0, 0, 50)));
  EXPECT_FALSE(GolfTerrainUtil::CheckIsValidFairway(Vector3(0, 0, 100)));  // the green lies above it
  EXPECT_FALSE(GolfTerrainUtil::CheckIsValidFairway(Vector3(900, 0, 0)));
}

TEST_F(GolfHoleTest, PlayerMovementFindsLandOnTheIsland) {
  // The island ends at x = 60 and the fairway at x = 50. A start at 70 must come back to about 50,
  // which proves that the query looks for land and not just for the nearest place in bounds.
  Surface(Square(0.0f, 120.0f), Layers::IslandLayerName);  // the beach reaches past the fairway
  Surface(Square(0.0f, 100.0f), Layers::TerrainTypeLayerName, "Fairway");
  Vector3 valid;
  ASSERT_TRUE(GolfTerrainUtil::TryValidatePlayerMovement(Vector3(70, 0, 0), valid));
  EXPECT_NEAR(valid.x, 50.0f, 1.01f);
  EXPECT_FALSE(GolfTerrainUtil::CheckOutOfBounds(valid));
}

TEST_F(GolfHoleTest, PlayerMovementRefusedWhenTheLandIsOutOfBounds) {
  // The fairway begins at x = 250, so there is land 50 m from the start, but no island below it.
  // The refusal hands the requested position back instead of zero.
  Surface(Square(0.0f, 100.0f, 300.0f), Layers::TerrainTypeLayerName, "Fairway");  // land, no island
  Vector3 valid;
  EXPECT_FALSE(GolfTerrainUtil::TryValidatePlayerMovement(Vector3(200, 0, 0), valid));
  EXPECT_EQ(valid, Vector3(200, 0, 0));
}

}  // namespace
}  // namespace Talvik::Test
