/*
 * Runs the ball, its manager, its trail and its shadow in a small scene and checks them frame by
 * frame. The fixture sets up a manager with a ball template; tests create balls through it, add a
 * slab where ground or water is needed, and step frames before checking what an update writes. Two
 * tests also feed hand-made simulation results to a playback provider, which moves the ball.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/ball/GolfBallShadowControl.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/shared/util/Layers.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::Ball::GolfBall;
using Features::Ball::GolfBallManager;

// A ball like the scenes': mesh, trail with its material, and a mesh child.
engine::PrefabRef BallTemplate(std::shared_ptr<engine::Material> trailMaterial) {
  // The builder captures the shared pointer, so balls made from this template start from the same
  // trail material; the ownership test relies on that.
  return engine::MakePrefab("GolfBall", [trailMaterial](GameObject& root) {
    root.AddComponent<engine::MeshFilter>();
    root.AddComponent<engine::MeshRenderer>();
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->SetSharedMaterial(trailMaterial);
    trail->minVertexDistance = 0.0f;
    GameObject* dimples = GameObject::Create("Dimples", root.transform());
    dimples->AddComponent<engine::MeshFilter>();
    dimples->AddComponent<engine::MeshRenderer>();
    root.AddComponent<GolfBall>();
  });
}

class GolfBallTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Slab looks layers up by name, so the project's layers must exist before a test calls it.
    Shared::Layers::InstallProjectLayers();
    trailMaterial = std::make_shared<engine::Material>("Unlit/Color");
    manager = GameObject::Create("Balls")->AddComponent<GolfBallManager>();
    manager->_defaultBallTemplate = BallTemplate(trailMaterial);
  }

  // MeshesOn and MeshesOff are not opposites: with one renderer on and another off both return
  // false, so a true result means that all renderers agree.
  static bool MeshesOn(GolfBall& ball) {
    bool on = true;
    for (auto* r : ball.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) on = on && r->enabled();
    return on;
  }
  static bool MeshesOff(GolfBall& ball) {
    for (auto* r : ball.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (r->enabled()) return false;
    return true;
  }

  // A flat slab of physics terrain (or water) whose top is at `top`.
  static GameObject* Slab(float top, const char* layer) {
    GameObject* slab = GameObject::Create("Slab");
    slab->SetLayer(engine::LayerMask::NameToLayer(layer));
    // The box is 1 high and centred on its position: a top of 0.3 puts the centre at -0.2. It
    // reaches 10 from the origin in x and z.
    slab->transform()->SetPosition(Vector3(0, top - 0.5f, 0));
    slab->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 20));
    return slab;
  }

  std::shared_ptr<engine::Material> trailMaterial;
  GolfBallManager* manager = nullptr;
};

TEST_F(GolfBallTest, HiddenAndVisibleDriveMeshesAndTrailSeparately) {
  GolfBall* ball = manager->CreateBall(Vector3(0, 5, 0), false);
  ASSERT_NE(ball, nullptr);
  engine::TrailRenderer* trail = ball->Trail();
  ASSERT_NE(trail, nullptr);

  ball->SetHidden(true);
  ball->SetTrailEnabled(true);
  EXPECT_FALSE(trail->enabled());  // stays off while hidden
  EXPECT_TRUE(MeshesOff(*ball));
  // The trail was asked for while the ball was hidden; the request is kept and takes effect now.
  ball->SetHidden(false);
  EXPECT_TRUE(trail->enabled());
  EXPECT_TRUE(MeshesOn(*ball));

  ball->SetVisible(false);
  EXPECT_TRUE(trail->enabled());  // the trail goes on drawing
  EXPECT_TRUE(MeshesOff(*ball));
  EXPECT_FALSE(ball->IsHidden());
  ball->SetTrailEnabled(false);
  // Showing the meshes again must not bring back a trail that was switched off meanwhile.
  ball->SetVisible(true);
  EXPECT_FALSE(trail->enabled());
}

TEST_F(GolfBallTest, EachBallOwnsItsTrailMaterialCarryingItsPosition) {
  GolfBall* first = manager->CreateBall(Vector3(1, 2, 3), false);
  // By default a new ball replaces the current one, which would leave first pointing to a
  // destroyed ball.
  manager->_forceOnlyOneBallAtATime = false;
  GolfBall* second = manager->CreateBall(Vector3(4, 5, 6), false);
  ASSERT_NE(first->TrailMaterial(), nullptr);
  EXPECT_NE(first->TrailMaterial(), trailMaterial);
  EXPECT_NE(first->TrailMaterial(), second->TrailMaterial());
  // The position reaches the material during a frame, so one has to run before the check.
  Frames(1);
  EXPECT_EQ(first->TrailMaterial()->GetVector("_GolfBallWorldPosition"), engine::Vector4(1, 2, 3, 0));
  EXPECT_EQ(second->TrailMaterial()->GetVector("_GolfBallWorldPosition"), engine::Vector4(4, 5, 6, 0));
}

TEST_F(GolfBallTest, CreatingABallReplacesTheCurrentOneUnlessSeveralAreAllowed) {
  GolfBall* first = manager->CreateBall(Vector3(0, 0, 0), false);
  // The Ref turns empty once its ball is destroyed, so it can be tested after the frame, when the
  // raw pointer can no longer be used.
  engine::Ref<GolfBall> firstRef(first);
  GolfBall* second = manager->CreateBall(Vector3(1, 0, 0), false);
  EXPECT_EQ(manager->CurrentBall(), second);
  Frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(second->transform()->parent(), manager->transform());
  manager->DestroyBall();
  EXPECT_EQ(manager->CurrentBall(), nullptr);
  manager->DestroyBall();  // none: nothing happens
  Frames(1);
}

TEST_F(GolfBallTest, AlignToSurfaceLiftsOntoTheTerrainButNeverLowers) {
  Slab(0.3f, Shared::Layers::PhysicsTerrainLayerName);
  struct Case {
    float requested, expected;
  };
  // A request of 0 lies under the slab's top at 0.3, so the ball is lifted to the top plus its
  // radius plus 0.0001. At 0.8 it is already higher and stays.
  for (const Case c : {Case{0.0f, 0.3f + GolfBall::TypicalBallRadius + 0.0001f}, Case{0.8f, 0.8f},
                       Case{-5.0f, -5.0f}}) {  // below the 2 m reach: nothing found
    SCOPED_TRACE(c.requested);
    GolfBall* ball = manager->CreateBall(Vector3(2, c.requested, 3), true);
    EXPECT_NEAR(ball->transform()->position().y, c.expected, 1e-5f);
    EXPECT_EQ(ball->transform()->position().x, 2.0f);
  }
}

TEST_F(GolfBallTest, PlaybackReachingWaterHidesTheBallWhileItsTrailGoesOn) {
  GameObject* pond = Slab(0.0f, Shared::Layers::WaterLayerName);
  GolfBall* ball = manager->CreateBall(Vector3(0, 0, 0), false);
  auto* provider = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  auto sim = std::make_shared<Features::ShotSim::SimulationResult>();
  for (int i = 0; i < 5; ++i) {
    Features::ShotSim::SimulationSnapshot s;
    s.Time = 0.25f * static_cast<float>(i);
    s.Position = Vector3(0, 1, static_cast<float>(i));
    sim->Snapshots.push_back(s);
  }
  Features::ShotSim::PhysicsEvent splash;
  splash.OtherCollider = pond->GetComponent<engine::Collider>();
  // Snapshots lie at 0, 0.25, 0.5, 0.75 and 1 s, so index 2 puts the splash at 0.5 s, the end of
  // the second frame.
  sim->Snapshots[2].PhysicsEvents.push_back(splash);
  sim->Duration = 1.0f;
  ball->IsPreHit = true;
  provider->PlayOneShot(sim, ball->transform());
  // The flag falls when playback starts, before a frame has run.
  EXPECT_FALSE(ball->IsPreHit);
  Frames(1, 0.25f);
  EXPECT_TRUE(MeshesOn(*ball));
  Frames(1, 0.25f);  // reaches the splash at 0.5 s
  EXPECT_TRUE(MeshesOff(*ball));
  EXPECT_TRUE(ball->Trail()->enabled());
  const int points = ball->Trail()->positionCount();
  // Playback goes on past the splash to 1 s, so the trail must gain points although the meshes are
  // off.
  Frames(2, 0.25f);
  EXPECT_GT(ball->Trail()->positionCount(), points);
  EXPECT_GE(ball->Trail()->positionCount(), 4);
}

TEST_F(GolfBallTest, TrailStartsWhereTheBallWasStruckAndEndsAtTheBallEveryFrame) {
  GolfBall* ball = manager->CreateBall(Vector3(0, 0, 0), false);
  auto* provider = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  auto sim = std::make_shared<Features::ShotSim::SimulationResult>();
  for (int i = 0; i < 20; ++i) {
    Features::ShotSim::SimulationSnapshot s;
    s.Time = 0.1f * static_cast<float>(i);
    s.Position = Vector3(0, 0.5f * static_cast<float>(i), 10.0f * static_cast<float>(i));
    sim->Snapshots.push_back(s);
  }
  // Five frames of 0.1 s end at 0.5 s, well inside the 1.9 s flight, so the ball is still moving
  // at each check.
  sim->Duration = 1.9f;
  provider->PlayOneShot(sim, ball->transform());
  // The ribbon has two vertices for each trail point, so the mean of a pair is the centre of the
  // line there. With 8 vertices strip(0) averages numbers 7 and 6, the last point.
  auto strip = [&](std::size_t fromEnd) {
    const auto vertices = ball->Trail()->ribbon().mesh()->vertices();
    const std::size_t n = vertices.size();
    return (vertices[n - 1 - 2 * fromEnd] + vertices[n - 2 - 2 * fromEnd]) * 0.5f;
  };
  // Each frame moves the ball a whole 10 m: a line a frame behind would end 10 m short.
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1, 0.1f);
    ASSERT_GE(ball->Trail()->ribbon().mesh()->vertexCount(), 4);
    EXPECT_LT(Vector3::Distance(strip(0), ball->transform()->position()), 1e-4f);
    const auto vertices = ball->Trail()->ribbon().mesh()->vertices();
    EXPECT_LT(Vector3::Distance((vertices[0] + vertices[1]) * 0.5f, Vector3(0, 0, 0)), 1e-4f)
        << "the line starts at the first snapshot";
  }
}

TEST_F(GolfBallTest, PuttingLineIsThinner) {
  GolfBall* ball = manager->CreateBall(Vector3(0, 0, 0), false);
  ball->SetUsePuttingLineThickness(true);
  EXPECT_FLOAT_EQ(ball->Trail()->widthMultiplier, 0.025f);
  ball->SetUsePuttingLineThickness(false);
  EXPECT_FLOAT_EQ(ball->Trail()->widthMultiplier, 0.05f);
}


using Features::Ball::GolfBallShadowControl;

// A ball over a terrain-type slab at height 0, the sun straight overhead, and its shadow plane.
class BallShadowTest : public GolfBallTest {
 protected:
  void SetUp() override {
    GolfBallTest::SetUp();
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({90, 0, 0});
    Slab(0.0f, Shared::Layers::TerrainTypeLayerName);
    ball = manager->CreateBall(Vector3(0, 0, 0), false);
    plane = GameObject::Create("Shadow");
    plane->AddComponent<engine::MeshFilter>();
    plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Unlit/Color"));
    plane->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    shadow = ball->gameObject()->AddComponent<GolfBallShadowControl>();
    shadow->_golfBall = ball;
    shadow->_shadowPlane = plane;
    // One frame with everything wired and the ball at the origin; the first check of the height
    // test depends on it.
    Frames(1);
  }
  void Place(float height) {
    ball->transform()->SetPosition({1, height, 2});
    Frames(1);
  }
  float Alpha() const { return shadow->ShadowMaterial()->GetFloat("_GolfBallShadowAlpha"); }

  GolfBall* ball = nullptr;
  GameObject* plane = nullptr;
  GolfBallShadowControl* shadow = nullptr;
};

TEST_F(BallShadowTest, ShadowGrowsAndFadesWithTheHeightAboveGround) {
  EXPECT_EQ(plane->transform()->localScale(), Vector3(0.1f, 0.1f, 0.1f));  // at the origin: untouched
  struct Case {
    float height, scale, lift, alpha;
  };
  // From 0 to 1 m the scale doubles and the alpha halves. At 3 m scale and lift are the same as at
  // 1 m, 0.1 * 2 = 0.2 for the plane, while the alpha has gone to 0; the plane stays active even
  // then.
  for (const Case c : {Case{0.0f, 1.0f, 0.005f, 0.7f}, Case{1.0f, 2.0f, 0.02f, 0.35f}, Case{3.0f, 2.0f, 0.02f, 0.0f}}) {
    SCOPED_TRACE(c.height);
    Place(c.height);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_NEAR(plane->transform()->localScale().x, 0.1f * c.scale, 1e-5f);
    EXPECT_NEAR(plane->transform()->position().y, c.lift, 1e-4f);
    EXPECT_NEAR(plane->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(), c.alpha, 1e-4f);
  }
  // Before the hit the same height of 0 gives a larger and stronger shadow: scale 0.11717 instead
  // of 0.1, alpha 0.8 instead of 0.7.
  ball->IsPreHit = true;
  Place(0.0f);
  EXPECT_NEAR(plane->transform()->localScale().x, 0.1f * 1.1717f, 1e-5f);
  EXPECT_FLOAT_EQ(Alpha(), 0.8f);
}

TEST_F(BallShadowTest, NoGroundBelowHidesTheShadowAndItGoesWithTheBall) {
  // The slab ends 10 from the origin, so there is no ground under x = 50, z = 50.
  ball->transform()->SetPosition({50, 1, 50});
  Frames(1);
  EXPECT_FALSE(plane->activeSelf());
  // The plane was created as an object of its own, so the test checks that destroying the ball
  // removes it too.
  engine::Ref<GameObject> planeRef(plane);
  manager->DestroyBall();
  Frames(1);
  EXPECT_FALSE(planeRef);
}

}  // namespace
}  // namespace Talvik::Test
