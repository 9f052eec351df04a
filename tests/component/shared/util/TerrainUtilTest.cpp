/*
 * Checks the terrain queries, which cast rays or spheres against colliders on named layers and
 * read type, height, slope, triangle or texture coordinate from the hit. Tests place flat or
 * tilted meshes with Square and Surface and then query positions over or beside them. The downward
 * queries use only x and z of the position and start high above it, while the directional ones
 * start at the point itself. A miss shows as the caller's fallback, Unknown, INT32_MIN, an empty
 * optional or false.
 */
#include "src/shared/util/TerrainUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Shared::Layers;
using Shared::TerrainType;
using Shared::TerrainUtil;

// A square of side `size` centred on (cx, cz) at height y, rising `riseDeg` degrees toward +z,
// as two triangles facing up; uv = corners of the unit square.
std::shared_ptr<engine::Mesh> Square(float y, float size = 20.0f, float riseDeg = 0.0f, float cx = 0.0f,
                                     float cz = 0.0f) {
  // h is half the side and t the rise per metre, with the angle turned from degrees into radians.
  // For size 20 and 10 degrees, t is about 0.176, so the two z edges lie about 1.76 below and
  // above y.
  const float h = size * 0.5f, t = std::tan(riseDeg * 0.017453292f);
  auto mesh = std::make_shared<engine::Mesh>("square");
  mesh->SetVertices({{cx - h, y - h * t, cz - h}, {cx + h, y - h * t, cz - h}, {cx - h, y + h * t, cz + h},
                     {cx + h, y + h * t, cz + h}});
  mesh->SetUVs(0, std::vector<engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

// The layer decides which queries can hit the surface and the tag which terrain type it reports; a
// null tag leaves the object's tag as created.
GameObject* Surface(const char* name, std::shared_ptr<engine::Mesh> mesh, const char* layer, const char* tag) {
  Layers::Get();
  GameObject* go = GameObject::Create(name);
  go->SetLayer(engine::LayerMask::NameToLayer(layer));
  if (tag) go->SetTag(tag);
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(std::move(mesh));
  return go;
}

class TerrainUtilTest : public ComponentTest {};

TEST_F(TerrainUtilTest, HighestSurfaceInTheMaskWinsAndTheQueryHeightIsIgnored) {
  Surface("fairway", Square(1.0f), Layers::TerrainTypeLayerName, "Fairway");
  Surface("bridge", Square(3.0f, 4.0f), Layers::TerrainTypeLayerName, "Sand");
  Surface("ground", Square(12.0f), Layers::PhysicsTerrainLayerName, nullptr);
  // The ground at 12 is highest, but its layer is not in the mask of the type query. Of the other
  // two, the bridge at 3 lies over the fairway at 1.
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(0, 0, 0)), TerrainType::Sand);
  // The bridge is 4 wide and ends at 2, so at (5, 5) the fairway is the highest.
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(5, 0, 5)), TerrainType::Fairway);
  EXPECT_FLOAT_EQ(TerrainUtil::SampleTerrainHeight(Vector3(0, 5000, 0), -1.0f), 12.0f);
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3(50, 0, 0)), TerrainType::Unknown);  // beside everything
}

TEST_F(TerrainUtilTest, TerrainAboveTheStartIsNeverFound) {
  Surface("sky", Square(2100.0f), Layers::PhysicsTerrainLayerName, nullptr);
  engine::LogCapture capture;
  // The surface at 2100 lies above the start of the cast at 2000, so the caller's fallback comes
  // back.
  EXPECT_FLOAT_EQ(TerrainUtil::SampleTerrainHeight(Vector3(0, 0, 0), -7.0f), -7.0f);
  EXPECT_TRUE(capture.Contains("Failed to sample terrain position."));
}

TEST_F(TerrainUtilTest, BoundedCastsStopAtMinusFifty) {
  GameObject* deep = Surface("deep", Square(-60.0f), Layers::TerrainTypeLayerName, "Rough");
  engine::RaycastHit hit;
  // Starts as a real type, so the check for Unknown proves that a miss overwrites it.
  TerrainType type = TerrainType::Green;
  EXPECT_FALSE(TerrainUtil::SampleTerrainType(Vector3::zero(), hit, type));
  EXPECT_EQ(type, TerrainType::Unknown);
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3::zero()), TerrainType::Rough);  // unbounded
  // The form that returns just the hit is unbounded too and reaches the surface at -60; the one
  // with both hit and type stops at -50.
  EXPECT_TRUE(TerrainUtil::SampleTerrainType(Vector3::zero(), hit));
  EXPECT_EQ(hit.collider->gameObject(), deep);

  deep->transform()->SetPosition(Vector3(0, 20, 0));  // now at -40: the bounded cast reaches it
  EXPECT_TRUE(TerrainUtil::SampleTerrainType(Vector3::zero(), hit, type));
  EXPECT_EQ(type, TerrainType::Rough);
}

TEST_F(TerrainUtilTest, TagsThatNameNoSurfaceGiveUnknown) {
  // The layer is right and the ray hits, but no terrain type has this name.
  Surface("odd", Square(0.0f), Layers::TerrainTypeLayerName, "Lava");
  EXPECT_EQ(TerrainUtil::SampleTerrainType(Vector3::zero()), TerrainType::Unknown);
  TerrainType type;
  // The tag is valid, but layer 0 is not the terrain type layer, so the tag is not looked at as a
  // surface.
  EXPECT_FALSE(TerrainUtil::GetMatchingTerrainType(0, "Green", type));
  EXPECT_EQ(type, TerrainType::Unknown);
  EXPECT_TRUE(TerrainUtil::GetMatchingTerrainType(Layers::Get().TerrainTypeLayer, "Green", type));
  EXPECT_EQ(type, TerrainType::Green);
}

TEST_F(TerrainUtilTest, WaterHeights) {
  Surface("lake", Square(4.0f), Layers::WaterLayerName, "Water");
  EXPECT_FLOAT_EQ(TerrainUtil::SampleTerrainAndWaterHeightWithRadius(Vector3::zero(), 0.5f, -1.0f), 4.0f);
  EXPECT_TRUE(TerrainUtil::CheckWaterHazard(Vector3::zero()));
  EXPECT_TRUE(TerrainUtil::IsPositionOverIsland(Vector3::zero()));
  EXPECT_FLOAT_EQ(TerrainUtil::SampleTerrainAndWaterHeight(Vector3(0, 0, 1), -1.0f), 4.0f);
  engine::LogCapture capture;
  // Both forms return the fallback beside the lake, but the radius form stays silent while the
  // plain one logs.
  EXPECT_FLOAT_EQ(TerrainUtil::SampleTerrainAndWaterHeightWithRadius(Vector3(100, 0, 0), 0.5f, -1.0f), -1.0f);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_FLOAT_EQ(TerrainUtil::SampleTerrainAndWaterHeight(Vector3(100, 0, 0), -1.0f), -1.0f);
  EXPECT_TRUE(capture.Contains("Failed to sample terrain/water position."));
}

TEST_F(TerrainUtilTest, SlopeAngleAlongAHeading) {
  Surface("slope", Square(0.0f, 20.0f, 10.0f), Layers::PhysicsTerrainLayerName, nullptr);
  // Heading 0 looks along +z, straight uphill, and 180 straight down, hence the negative angle;
  // across the slope it is 0. At 45 degrees the rise is tan(10) * cos(45), about 0.125, which is
  // an angle of about 7.1.
  struct Case {
    float heading, angle;
  } cases[] = {{0, 10}, {180, -10}, {90, 0}, {-90, 0}, {45, 7.1} };
  for (const Case& c : cases) {
    float angle = 99;
    ASSERT_TRUE(TerrainUtil::CalculateTerrainAngle(Vector3(1, 0, 1), c.heading, angle));
    EXPECT_NEAR(angle, c.angle, 0.1f) << c.heading;
  }
  float angle = 99;
  Vector3 normal;
  // On a miss the outputs are still set: the normal to straight up and, below, the angle to 0
  // instead of the 99 it started with.
  EXPECT_FALSE(TerrainUtil::GetSurfaceNormal(Vector3(100, 0, 0), normal));
  EXPECT_EQ(normal, Vector3::up());
  EXPECT_FALSE(TerrainUtil::CalculateTerrainAngle(Vector3(100, 0, 0), 0, angle));
  EXPECT_EQ(angle, 0.0f);
}

TEST_F(TerrainUtilTest, TriangleIndexAndTextureCoordinate) {
  Surface("green", Square(0.0f), Layers::TerrainTypeLayerName, "Green");
  // Triangle 0 is (0, 2, 1): the corner toward -x, -z.
  EXPECT_EQ(TerrainUtil::SampleTerrainTriangleIndex(Vector3(-8, 0, -8), "Green"), 0);
  // The triangles meet along the diagonal x + z = 0; here the sum is 16, so the point lies in the
  // second one.
  EXPECT_EQ(TerrainUtil::SampleTerrainTriangleIndex(Vector3(8, 0, 8), "Green"), 1);
  // A hit with another tag and a miss give the same INT32_MIN, so the caller cannot tell them
  // apart.
  EXPECT_EQ(TerrainUtil::SampleTerrainTriangleIndex(Vector3(8, 0, 8), "Fairway"), INT32_MIN);
  EXPECT_EQ(TerrainUtil::SampleTerrainTriangleIndex(Vector3(80, 0, 8), "Green"), INT32_MIN);

  auto uv = TerrainUtil::SampleTerrainUV(Vector3(5, 0, 0), false);
  ASSERT_TRUE(uv.has_value());
  // The square runs from -10 to 10, so x = 5 gives (5 + 10) / 20 = 0.75 and z = 0 gives 0.5.
  EXPECT_NEAR(uv->x, 0.75f, 1e-3f);
  EXPECT_NEAR(uv->y, 0.5f, 1e-3f);
  engine::LogCapture capture;
  EXPECT_FALSE(TerrainUtil::SampleTerrainUV(Vector3(80, 0, 0), false).has_value());
  EXPECT_TRUE(capture.Lines().empty());
  // The flag affects the log alone; the result of a miss is the same empty optional.
  EXPECT_FALSE(TerrainUtil::SampleTerrainUV(Vector3(80, 0, 0), true).has_value());
  EXPECT_TRUE(capture.Contains("Failed to sample terrain UV coordinate."));
}

TEST_F(TerrainUtilTest, DirectionalQueriesStartAtThePoint) {
  // A wall facing -x at x = 10 on the collision terrain, and a ground below the point.
  auto wall = std::make_shared<engine::Mesh>("wall");
  wall->SetVertices({{10, -5, -5}, {10, 5, -5}, {10, -5, 5}, {10, 5, 5}});
  const int tris[] = {0, 2, 1, 2, 3, 1};  // front faces toward -x, where the ray comes from
  wall->SetTriangles(tris, 0);
  Surface("wall", wall, Layers::PhysicsTerrainLayerName, nullptr);
  engine::RaycastHit hit;
  ASSERT_TRUE(TerrainUtil::SamplePhysicsTerrain(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_NEAR(hit.point.x, 10.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  // The direction counts: the same start looking the other way has no wall before it.
  EXPECT_FALSE(TerrainUtil::SamplePhysicsTerrain(Vector3(0, 0, 0), Vector3(-1, 0, 0), hit));
  // Straight down from 2000 over the wall's foot finds nothing flat to stand on.
  EXPECT_FALSE(TerrainUtil::SamplePhysicsTerrain(Vector3(0, 0, 0), hit));
}

TEST_F(TerrainUtilTest, SphereCastsAndNumbersThatAreNotFinite) {
  Surface("ground", Square(2.0f), Layers::PhysicsTerrainLayerName, nullptr);
  engine::RaycastHit hit;
  ASSERT_TRUE(TerrainUtil::SphereSamplePhysicsTerrain(Vector3::zero(), 0.5f, hit));
  // The hit point is where the sphere touches the surface, at 2, not its centre, which is then at
  // 2.5.
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  ASSERT_TRUE(TerrainUtil::SampleLayerMaskWithRadius(Vector3::zero(), 0.5f, Layers::Get().PhysicsTerrainLayerMask, hit));

  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  engine::LogCapture capture;
  EXPECT_FALSE(TerrainUtil::SamplePhysicsTerrain(Vector3(nan, 0, 0), hit));
  EXPECT_FALSE(TerrainUtil::SamplePhysicsTerrain(Vector3(0, 0, inf), hit));
  EXPECT_FALSE(TerrainUtil::SphereSamplePhysicsTerrain(Vector3::zero(), nan, hit));
  EXPECT_FALSE(TerrainUtil::SamplePhysicsTerrain(Vector3::zero(), Vector3(0, nan, 0), hit));
  // Here the NaN height does matter, because a directional cast starts at the point itself.
  EXPECT_FALSE(TerrainUtil::SamplePhysicsTerrain(Vector3(0, nan, 0), Vector3(0, -1, 0), hit));
  // Five refused calls make five warnings, one each.
  EXPECT_EQ(capture.Texts(engine::LogType::Warning).size(), 5u);
  // A NaN height of the query point does not matter to the downward casts.
  EXPECT_TRUE(TerrainUtil::SamplePhysicsTerrain(Vector3(0, nan, 0), hit));
}

}  // namespace
}  // namespace Talvik::Test
