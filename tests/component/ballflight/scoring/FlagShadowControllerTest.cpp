/*
 * Checks the flag shadow in two layers: the pure calculation from sun direction to shadow vector,
 * then the controller running in a loaded hole. The controller works in frames, reading the main
 * camera, the nearby pin, the sun and the wind, and it publishes its texture and shadow vector to
 * the shader globals store. Each fixture test therefore moves something, runs a frame and then
 * reads the controller or the store. Sun changes alone do not show up at once, since a refresh
 * also depends on how far the camera has moved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "src/ballflight/scoring/FlagShadowController.h"
#include "src/environment/layout/Pins.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Features::Scoring::FlagShadowController;
using G = Shared::ShaderGlobalsUtil;

// The length is the pivot height times the horizontal part of the sun direction over its downward
// part. The low sun gives 2.2 / 0.05 = 44 and the one just below the horizon 2.2 / 0.005 = 440, so
// both are capped at 30. On the horizon the downward part is zero and the cap must still come out,
// while overhead there is no horizontal part and the direction must be zero. The y of the 2D
// direction holds world z.
TEST(FlagShadowVector, DirectionAlongTheGroundAndLengthCappedAt30) {
  const Vector3 pivot(0, 2.2f, 0);
  struct Case {
    const char* name;
    Vector3 sunForward;
    Vector2 direction;
    float length;
  };
  const float s = std::sqrt(0.5f);
  for (const Case& c : {
           Case{"overhead", {0, -1, 0}, {0, 0}, 0.0f},
           Case{"45 degrees", {s, -s, 0}, {1, 0}, 2.2f},
           Case{"low, from the side", Vector3(0, -0.05f, -1).normalized(), {0, -1}, 30.0f},
           Case{"on the horizon", {0.6f, 0, 0.8f}, {0.6f, 0.8f}, 30.0f},
           Case{"just below it", Vector3(0, -0.005f, 1).normalized(), {0, 1}, 30.0f},
       }) {
    SCOPED_TRACE(c.name);
    const auto v = FlagShadowController::ShadowVectorFor(c.sunForward, pivot);
    EXPECT_NEAR(v.direction.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(v.direction.y, c.direction.y, 1e-5f);
    EXPECT_NEAR(v.length, c.length, 1e-4f);
  }
  // A steep sun: the shadow tip lies pivot height x cot(elevation) away.
  const Vector3 steep = Vector3(0, -2, 1).normalized();
  // Here the ratio of horizontal to downward is 1 to 2, so the length is 2.2 * 0.5 = 1.1.
  EXPECT_NEAR(FlagShadowController::ShadowVectorFor(steep, pivot).length, 1.1f, 1e-4f);
}

// The bundled target range with its sun and pins, a main camera and the flag shadow.
class FlagShadowControllerTest : public SimTest {
 protected:
  // The scene builder fills in scene and camera when the runtime starts, so neither may be used
  // before Start has succeeded. The sun and pins are read only after the hole is loaded and a
  // frame has run. The camera begins 3000 up, out of range of the pins, so the shadow starts out
  // idle.
  void SetUp() override {
    SimTest::SetUp();
    UseSampleHole();
    engine::SceneManager::RegisterScene("ShadowHole", [this](engine::Scene&) {
      scene = Scenes::BuildHoleScene();
      GameObject* cameras = GameObject::Create("Cameras");
      GameObject* cameraObject = GameObject::Create("Main", cameras->transform());
      camera = cameraObject->AddComponent<engine::Camera>();
      cameraObject->transform()->SetPosition(Vector3(0, 3000, 0));
      cameras->AddComponent<Shared::Cameras>()->mainCamera = engine::Ref<engine::Camera>(camera);
      cameras->AddComponent<Shared::CamerasProvider>();
    });
    ASSERT_TRUE(engine::Runtime::Start("ShadowHole"));
    scene.holeMap->LoadHole(SampleHole::TargetRangeUrl);
    Frames(1);
    ASSERT_NE(scene.holeMap->Sun(), nullptr);
    ASSERT_GE(scene.holeMap->Pins()->Count(), 1);
    pin = scene.holeMap->Pins()->Item(0);
    shadow = FlagShadowController::Build();
    shadow->transform()->SetPosition(Vector3(0, 0.5f, 0));
  }
  // Wind and password source are set through static calls and would carry over into later tests if
  // they were not cleared here.
  void TearDown() override {
    Shared::EnvironmentSettings::SetWindVelocity(Vector3());
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
  }
  void CameraAt(const Vector3& p) { camera->transform()->SetPosition(p); }
  engine::Quaternion PivotRotation() const { return shadow->_cameraPivot->localRotation(); }
  void SunTo(const Vector3& euler) { scene.holeMap->Sun()->transform()->SetEulerAngles(euler); }

  Scenes::HoleScene scene;
  engine::Camera* camera = nullptr;
  engine::Transform* pin = nullptr;
  FlagShadowController* shadow = nullptr;
};

// The near position is sqrt(20² + 60²), about 63 m, from the pin, and the far one is 400 m above
// it. The shadow texture is published even while the shadow camera is off.
TEST_F(FlagShadowControllerTest, LiveOnlyWithAPinWithin100Metres) {
  Frames(1);
  EXPECT_FALSE(shadow->LiveRender()) << "camera far above the hole";
  EXPECT_FALSE(shadow->_shadowCamera->enabled());
  EXPECT_EQ(Shared::ShaderGlobalsStore::Instance().GetTexture(G::FlagShadowTexture), shadow->_flagShadowRT);

  CameraAt(pin->position() + Vector3(0, 20, -60));
  Frames(1);
  EXPECT_TRUE(shadow->LiveRender());
  EXPECT_TRUE(shadow->_shadowCamera->enabled());
  EXPECT_EQ(shadow->MostRecentPin(), pin);
  const Vector3 at = shadow->transform()->position();
  EXPECT_NEAR(at.x, pin->position().x, 1e-4f);
  EXPECT_NEAR(at.z, pin->position().z, 1e-4f);
  EXPECT_EQ(at.y, 0.5f) << "keeps its own height";
  // No wind is set in this test, and the flag then takes its heading from the pin, with its right
  // axis along the pin's forward.
  EXPECT_NEAR(Vector3::Distance(shadow->_flag->right(), pin->forward()), 0.0f, 1e-4f);

  CameraAt(pin->position() + Vector3(0, 400, 0));
  Frames(1);
  EXPECT_FALSE(shadow->LiveRender());
  EXPECT_FALSE(shadow->_shadowCamera->enabled());
}

// The check compares squared distance with 5. Turning the sun between the camera moves makes a
// refresh visible, because the pivot rotation changes only when one happens.
TEST_F(FlagShadowControllerTest, RefreshesOnlyWhenTheCameraMovedMoreThanSqrt5) {
  SunTo({40, 30, 0});
  const Vector3 start = pin->position() + Vector3(0, 10, -40);
  CameraAt(start);
  Frames(1);
  const engine::Quaternion first = PivotRotation();
  const Vector3 sunEuler = scene.holeMap->Sun()->transform()->eulerAngles();
  EXPECT_LT(engine::Quaternion::Angle(first, engine::Quaternion::Euler(sunEuler.x, sunEuler.y, sunEuler.y)), 0.01f)
      << "the roll repeats the sun's yaw";
  // The vector packs direction x in x, direction z in z and the length in w. Its y is not checked
  // here, as it carries the flag clearance that FlagClearance writes.
  const engine::Vector4 dirMag = Shared::ShaderGlobalsStore::Instance().GetVector(G::FlagShadowDirMag);
  const Vector3 sunForward = scene.holeMap->Sun()->transform()->forward();
  const auto expected = FlagShadowController::ShadowVectorFor(sunForward, shadow->_cameraPivot->localPosition());
  EXPECT_NEAR(dirMag.x, expected.direction.x, 1e-5f);
  EXPECT_NEAR(dirMag.z, expected.direction.y, 1e-5f);
  EXPECT_NEAR(dirMag.w, expected.length, 1e-4f);

  SunTo({60, 120, 0});
  CameraAt(start + Vector3(2, 0, 0));  // 4 m²: no refresh
  Frames(1);
  EXPECT_LT(engine::Quaternion::Angle(PivotRotation(), first), 0.01f);
  // This is only 0.5 m from the previous position, so it refreshes only if the distance is
  // measured from the last refresh and not from the last frame.
  CameraAt(start + Vector3(2.5f, 0, 0));  // 6.25 m² from the last refresh
  Frames(1);
  EXPECT_GT(engine::Quaternion::Angle(PivotRotation(), first), 10.0f);
}

// The wind (3, 0, 4) has length 5, so the flag's forward must be its unit vector (0.6, 0, 0.8).
TEST_F(FlagShadowControllerTest, TheShadowFlagLooksDownwindAndOnlyTheShadowCameraSeesIt) {
  Shared::EnvironmentSettings::SetWindVelocity(Vector3(3, 0, 4));
  CameraAt(pin->position() + Vector3(0, 10, -40));
  Frames(1);
  EXPECT_NEAR(Vector3::Distance(shadow->_flag->forward(), Vector3(0.6f, 0, 0.8f)), 0.0f, 1e-4f);
  for (auto* r : shadow->_flag->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    EXPECT_TRUE(r->forceRenderingOff) << "hidden from the views between shadow renders";
}

}  // namespace
}  // namespace Talvik::Test
