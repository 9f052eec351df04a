/*
 * Checks how a simulated ball is slowed by what it touches: rolling and air forces over the
 * ground, damping from contacts, extra damping among trees, and the terrain material chosen for
 * the surface ahead. The tests call the ball's force methods and collision callbacks directly
 * instead of letting frames run, so a result depends on the arguments given and the scene built
 * beforehand. Expected values are either worked by hand or read from the default settings rows,
 * which have a test of their own.
 */
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/PhysicsSettingsSO.h"
#include "src/ballflight/sim/SimBall.h"
#include "src/ballflight/sim/SimulateBrushCollision.h"
#include "src/ballflight/sim/SimulateSurfaceDrag.h"
#include "src/ballflight/sim/TerrainPhysicsMaterialSetter.h"

namespace Talvik::Test {
namespace {

class SurfaceDragTest : public SimTest {
 protected:
  // The template's body is made non-kinematic before it gets its position and velocity, so the
  // ball moves as a dynamic body at the speed the test chose. No frame runs here; the caller reads
  // forces or fires callbacks on a ball that is still exactly where it was put.
  engine::GameObject* Ball(Vector3 at, Vector3 velocity) {
    engine::GameObject* ball = engine::Instantiate(Scenes::SimGolfBallTemplate());
    auto* body = ball->GetComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetPosition(at);
    body->SetVelocity(velocity);
    return ball;
  }
};

TEST_F(SurfaceDragTest, ThePackagedSettingsHaveARowForEverySurfaceAndBallMasks) {
  const PhysicsSettingsSO* settings = PhysicsSettingsSO::Default();
  ASSERT_TRUE(settings);
  for (const char* tag : {"Green", "Fairway", "Fringe", "Rough", "Sand", "Teebox", "Path", "Mulch", "Water", "Rough2",
                          "Cliff"}) {
    // An unknown tag yields the default row instead of failing, so the name has to be compared as
    // well: a missing row would otherwise pass unnoticed.
    const auto& row = settings->GetSurfacePropertiesByTagName(tag);
    EXPECT_EQ(row.TagName, tag);
    ASSERT_TRUE(row.PhysicsMaterial) << tag;
  }
  // Addresses are compared, so the fallback has to be the default row itself and not an equal
  // copy.
  EXPECT_EQ(&settings->GetSurfacePropertiesByTagName("NoSuchTag"), &settings->DefaultSurfaceProperties);
  EXPECT_TRUE(settings->GetSurfacePropertiesByTagName("Water").DoesEndSimulationImmediately);
  EXPECT_FALSE(settings->GetSurfacePropertiesByTagName("Fairway").DoesEndSimulationImmediately);
  EXPECT_EQ(settings->GetSurfacePropertiesByTagName("Green").TalvikSurfaceProperties.Terrain, Shared::TerrainType::Green);
  const auto& l = Shared::Layers::Get();
  EXPECT_TRUE(settings->BallInteractionLayers & l.PhysicsTerrainLayerMask);
  EXPECT_FALSE(settings->BallInteractionLayers & l.TerrainTypeLayerMask);  // the sweep meets the physics mesh
  // Despite its name this setting is compared with a layer mask, a bit pattern, and not with a
  // layer index.
  EXPECT_EQ(static_cast<std::int32_t>(settings->TalvikPhysicsTerrainLayer), l.PhysicsTerrainLayerMask);
  EXPECT_TRUE(settings->CarryEndingLayers & l.TerrainTypeLayerMask);
}

TEST_F(SurfaceDragTest, SettingsTextThatCannotBeUsedIsRefusedWithAnError) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"not json", "Physics settings are not readable: "},
      {"", "Physics settings are empty."},
      {R"({"BallInteractionLayers":["NoSuchLayer"]})", "Physics settings name an unknown layer: NoSuchLayer"},
      {R"({"SurfacePropertiesList":[{"TagName":"Green"},{"TagName":"Green"}]})",
       "Physics settings repeat the surface tag Green"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each text keeps the count of one error from including those of earlier
    // cases.
    engine::LogCapture capture;
    EXPECT_EQ(PhysicsSettingsSO::FromJson(c.text), nullptr) << c.text;
    ASSERT_EQ(capture.Texts(engine::LogType::Error).size(), 1u) << c.text;
    // rfind with start 0 matches at the beginning or not at all, so this is a prefix test.
    // Whatever the parser appends after "not readable: " may vary.
    EXPECT_EQ(capture.Texts(engine::LogType::Error)[0].rfind(c.error, 0), 0u) << capture.Texts(engine::LogType::Error)[0];
  }
}

TEST_F(SurfaceDragTest, GreenRollingForcesFollowSpeedAndSlope) {
  FlatGround("Green");
  auto* ball = Ball(Vector3(0, 0.03f, 0), Vector3(0, 0, 1));
  auto* drag = ball->GetComponent<SimulateSurfaceDrag>();
  const float g = engine::Physics::gravity().magnitude();
  const float m = Constants::TypicalBallMass;
  // Flat, stimp 10, rolling along +z: 0.063 of the weight over 1.4, about 0.045 g.
  const Vector3 flat = drag->CalculateRollingResistance(Vector3::up());
  EXPECT_NEAR(flat.x, 0.0f, 1e-7f);
  // The force points against the velocity, hence the minus sign, and scales with weight: 0.063 /
  // 1.4 = 0.045 of it.
  EXPECT_NEAR(flat.z, -(g * m / 1.4f) * 0.063f, 1e-6f);
  EXPECT_NEAR(flat.z / m, -0.045f * g, 1e-3f);
  // Tilted normals by hand: slope angles atan(-n.z / n.y) and atan(-n.x / n.y) of 0.05.
  const float scale = -(g * m / 1.4f);
  // This normal leans towards -z, so the ground rises along the ball's path. With an angle of
  // about 0.05 the cosine is 0.998752 and the sine 0.049938, and the bracket drops from 0.063 to
  // about 0.0629 - 0.0200 = 0.0429. A sign error in the slope term would raise it to about 0.0829.
  const Vector3 tiltedZ = drag->CalculateRollingResistance(Vector3(0, 1, -0.05f).normalized());
  EXPECT_NEAR(tiltedZ.z, scale * (0.063f * 0.998752f - 0.4f * 0.049938f), 1e-6f);
  EXPECT_NEAR(tiltedZ.x, 0.0f, 1e-7f);
  // A sideways slope puts its term on x, while the rolling part stays on z, along the velocity,
  // and shrinks just by the cosine.
  const Vector3 tiltedX = drag->CalculateRollingResistance(Vector3(0.05f, 1, 0).normalized());
  EXPECT_NEAR(tiltedX.x, scale * (0.4f * 0.049938f), 1e-6f);
  EXPECT_NEAR(tiltedX.z, scale * (0.063f * 0.998752f), 1e-6f);

  struct Case {
    float speed, expected;
  } extra[] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0017f * 4 + 0.072f * 2 / 10}, {4.0f, 0.0017f * 16 + 0.072f * 4 / 10}};
  // Speeds 0.5 and 1 give nothing, although the formula would yield 0.0089 at 1, so there is a
  // cut-off and not a smooth start. At 2 the force is 0.0068 + 0.0144 = 0.0212, at 4 it is 0.0272
  // + 0.0288 = 0.056.
  for (const Case& c : extra)
    EXPECT_NEAR(SimulateSurfaceDrag::CalculateExtraDragForce(Vector3(0, 0, c.speed)).z, -c.expected, 1e-6f) << c.speed;
  // A ball at rest has no direction to oppose; the result must be exactly zero and not NaN.
  EXPECT_EQ(SimulateSurfaceDrag::CalculateExtraDragForce(Vector3()), Vector3());
  const float k = 1.225f * 0.075f * 0.00143f;
  // Air resistance grows with the square of the speed: 2 gives four times k, about 0.000526.
  EXPECT_NEAR(drag->CalculateAirResistanceForce(Vector3(0, 0, 2)).z, -k * 4, 1e-7f);
}

TEST_F(SurfaceDragTest, ContactsSetDampingFromTheSurfaceBelowAndOnlyOnSurfaceLayers) {
  FlatGround("Rough");
  auto* ball = Ball(Vector3(0, 0.03f, 0), Vector3(0, 0, 1));
  auto* body = ball->GetComponent<engine::Rigidbody>();
  auto* drag = ball->GetComponent<SimulateSurfaceDrag>();
  const float defaultDrag = body->drag();

  // The wall is given no layer, and its contact has the same point and normal as the terrain's
  // below, so the collider is what makes the difference.
  auto* wall = engine::GameObject::Create("wall");
  auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
  engine::Collision offMask;
  offMask.collider = wallCollider;
  offMask.contacts.push_back({Vector3(0, 0, 0), Vector3::up()});
  drag->OnCollisionStay(offMask);
  EXPECT_EQ(body->drag(), defaultDrag);

  engine::Collision onTerrain;
  onTerrain.collider = engine::GameObject::Find("Terrain_Physics")->GetComponent<engine::Collider>();
  onTerrain.contacts.push_back({Vector3(0, 0, 0), Vector3::up()});
  // The collider hit is the physics terrain, yet the expected damping is that of the Rough row:
  // the surface type is looked up and not taken from the collider's own name.
  drag->OnCollisionStay(onTerrain);
  const auto& rough = PhysicsSettingsSO::Default()->GetSurfacePropertiesByTagName("Rough");
  EXPECT_EQ(body->drag(), rough.Drag);
  EXPECT_EQ(body->angularDrag(), rough.AngularDrag);
  drag->OnCollisionExit(onTerrain);
  EXPECT_EQ(body->drag(), defaultDrag);
}

TEST_F(SurfaceDragTest, TreesAddDragUntilTheBallHasLeftEveryOne) {
  // No ground is built in this test, so the layer names are installed here, before NameToLayer
  // looks them up.
  Shared::Layers::InstallProjectLayers();
  auto* ball = Ball(Vector3(0, 1, 0), Vector3(0, 0, 1));
  auto* simBall = ball->GetComponent<SimBall>();
  auto* body = ball->GetComponent<engine::Rigidbody>();
  const float defaultDrag = body->drag();
  auto tree = [](const char* name, const char* layer) {
    auto* go = engine::GameObject::Create(name);
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->SetIsTrigger(true);
    return c;
  };
  engine::Collider* a = tree("treeA", Shared::Layers::TreeLayerName);
  engine::Collider* b = tree("treeB", Shared::Layers::TreeLayerName);
  engine::Collider* bush = tree("bush", Shared::Layers::BrushLayerName);
  simBall->OnSyntheticTriggerEnter(a, Vector3());
  simBall->OnSyntheticTriggerEnter(b, Vector3());
  simBall->OnSyntheticTriggerEnter(bush, Vector3());
  // Two trees and a bush still give BrushDrag once; overlaps do not add up.
  EXPECT_EQ(body->drag(), SimulateBrushCollision::BrushDrag);
  simBall->OnSyntheticTriggerExit(a);
  EXPECT_EQ(body->drag(), SimulateBrushCollision::BrushDrag);
  // The bush has not been left at this point, yet the drag returns to its default. Overlaps on the
  // brush layer therefore do not hold it up; the last tree decides.
  simBall->OnSyntheticTriggerExit(b);
  EXPECT_EQ(body->drag(), defaultDrag);
}

TEST_F(SurfaceDragTest, TheTerrainTakesTheMaterialOfTheSurfaceAheadAndWarnsWithoutATaggedTerrain) {
  {
    // The scene has no terrain yet, so creating the ball is enough to log the warning.
    engine::LogCapture capture;
    engine::Instantiate(Scenes::SimGolfBallTemplate());
    EXPECT_TRUE(capture.Contains("Cannot find terrain with tag."));
  }
  auto mesh = Grid(40, 10.0f);
  auto* physics = Layer(mesh, "Terrain_Physics", "Physics", Shared::Layers::PhysicsTerrainLayerName);
  auto* green = Layer(Grid(4, 2.0f, 0.0f), "Green", "Green", Shared::Layers::TerrainTypeLayerName);
  green->transform()->SetPosition({0, 0, 5});
  auto* terrain = physics->GetComponent<engine::MeshCollider>();
  // Falling at 1 while moving forward at 3 from a height of 0.5, a straight path meets height zero
  // at z = 1.5, ahead of the ball and not beneath it.
  auto* ball = Ball(Vector3(0, 0.5f, 0), Vector3(0, -1, 3));
  auto* setter = ball->GetComponent<TerrainPhysicsMaterialSetter>();
  setter->UpdatePhysicsMaterialIfNeeded();
  EXPECT_EQ(terrain->sharedMaterial(), PhysicsSettingsSO::Default()->GetSurfacePropertiesByTagName("Green").PhysicsMaterial);
  // Destroying the ball at once, and not at the end of a frame, lets the next line see the
  // terrain's material already cleared.
  engine::Object::DestroyImmediate(ball);
  EXPECT_EQ(terrain->sharedMaterial(), nullptr);  // given back
}

}  // namespace
}  // namespace Talvik::Test
