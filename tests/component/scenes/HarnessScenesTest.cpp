/*
 * Loads the camera test scene through the runtime and checks what its controller and probes have
 * done once the hole map is in. Load() runs the whole sequence: packaged files, scene
 * registration, first scene, sample password, then the camera scene, ending when the finished
 * event arrives. Each test begins with Load(), finds its components by type or object name in the
 * live scene, and compares their transforms with values worked out again from the hole map and the
 * terrain. The password source and input state are static, so TearDown clears them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/devtools/CameraTestController.h"
#include "src/devtools/TestHazardDrop.h"
#include "src/devtools/TestValidatePlayerMovement.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/environment/layout/Pins.h"
#include "src/scenes/HarnessScenes.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/Scenes.h"
#include "src/shared/util/TerrainUtil.h"
#include "src/views/cameras/HoleIntroCameraController.h"
#include "src/views/cameras/TargetingCameraController.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::Cameras::Test::CameraTestController;

// The camera test scene on its stand-in archive, opened with the demo password.
class HarnessScenesTest : public SimTest {
 protected:
  // Clears the static state before the base class tears down the rest, so the next test does not
  // inherit this one's password or input.
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    engine::InputSystem::Clear();
    SimTest::TearDown();
  }

  // False means either that the first scene did not start or that the load never finished, so
  // callers assert on the result before they look anything up in the scene.
  bool Load() {
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    Scenes::RegisterAll();
    if (!engine::Runtime::Start(Scenes::FirstSceneName)) return false;
    Frames(1);
    // The frame before this lets the first scene wire its own password source. Opened any earlier,
    // the sample's password would be replaced by that one.
    SampleHole::Open(_zip, CameraTestController::FallbackHoleUrl);
    _zip.reset();
    bool loaded = false;
    // Subscribed before LoadScene so that a finish raised early is not missed. The handler writes
    // to a local, so it has to be removed before this method returns.
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Scenes::CameraTestSceneName);
    // Gives up after 600 frames, ten seconds at 60 frames a second, so a load that never finishes
    // fails the test instead of hanging it.
    for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    // Gives the components that act on the finished load time to update before a test reads them.
    Frames(2);
    return loaded;
  }

  // Gives null for a name not in the scene; callers assert on the pointer before using it.
  static engine::Transform* Named(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->transform() : nullptr;
  }

  std::unique_ptr<engine::ZipArchive> _zip;
};

TEST_F(HarnessScenesTest, CameraTestSceneLoadsItsFallbackAndStagesTheAimAtFourFifthsToThePin) {
  // Captures from before the load, since the messages checked below are logged while it runs.
  engine::LogCapture log;
  ASSERT_TRUE(Load());
  EXPECT_TRUE(log.Contains("Safety net map loaded. Please check the EditorHoleMapProvider component."));
  EXPECT_TRUE(log.Contains("Hole Map loaded"));
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());

  auto* controller = engine::FindObjectOfType<CameraTestController>();
  ASSERT_NE(controller, nullptr);
  engine::Transform* ball = controller->_ball.get();
  auto* balls = Features::Ball::GolfBallManagerProvider::Instance();
  ASSERT_TRUE(ball && balls && balls->CurrentBall());
  EXPECT_EQ(ball, balls->CurrentBall()->transform());
  auto* model = engine::FindObjectOfType<Features::Targeting::ShotTargeterModel>();
  auto* holeMap = Features::HoleMap::HoleMapProvider::Instance();
  ASSERT_TRUE(model && holeMap && holeMap->Pins()->Count() > 0);
  const Vector3 player = ball->position(), pin = holeMap->Pins()->Item(0)->position();
  // With the pin 100 units from the ball, the aim lies 80 out and 20 short of the pin.
  const Vector3 target = player + (pin - player) * 0.8f;
  EXPECT_NEAR(model->PlayerPosition().x, player.x, 1e-3f);
  EXPECT_NEAR(model->PlayerPosition().z, player.z, 1e-3f);
  // Height is left out: the expected point lies on the straight line from ball to pin, which need
  // not touch the ground between them.
  EXPECT_NEAR(model->TargetPosition().x, target.x, 1e-2f);
  EXPECT_NEAR(model->TargetPosition().z, target.z, 1e-2f);
  auto* targeting = controller->_targetPlacementCameraController.get();
  ASSERT_NE(targeting, nullptr);
  EXPECT_EQ(Features::Cameras::CameraControllerBase::ActiveCamera(), targeting);
  EXPECT_EQ(targeting->Ball(), ball);
  // The stand-in's tee height is the driver's: the ball rests on the ground.
  EXPECT_NEAR(Shared::TerrainUtil::SampleTerrainHeight(player, -100), Scenes::CameraHarnessDriver::TeePosition.y, 0.05f);

  // Goes to the intro camera and back, to show that each activation takes over the one active
  // camera from the other.
  controller->ActivateHoleIntroCamera();
  auto* intro = controller->_holeIntroCameraController.get();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_EQ(Features::Cameras::CameraControllerBase::ActiveCamera(), intro);
  controller->ActivateHoleTargetPlacementCamera();
  EXPECT_EQ(Features::Cameras::CameraControllerBase::ActiveCamera(), targeting);
}

TEST_F(HarnessScenesTest, CameraTestSceneProbesFollowTheLoadedGround) {
  ASSERT_TRUE(Load());
  // The ground ray's target on the terrain below the ray.
  engine::Transform* ray = Named("Raycaster");
  engine::Transform* target = Named("RaycastTarget");
  ASSERT_TRUE(ray && target);
  EXPECT_NEAR(target->position().x, ray->position().x, 1e-3f);
  EXPECT_NEAR(target->position().z, ray->position().z, 1e-3f);
  EXPECT_NEAR(target->position().y, Shared::TerrainUtil::SampleTerrainHeight(ray->position(), -100), 0.05f);

  // The movement sample off the shore: each mode puts the result where its rule says.
  engine::Transform* sample = Named("MovementSample");
  engine::Transform* result = Named("MovementResult");
  auto* probe = engine::FindObjectOfType<Features::Targeting::Test::TestValidatePlayerMovement>();
  ASSERT_TRUE(sample && result && probe);
  Vector3 valid;
  ASSERT_TRUE(GameModes::GolfTerrainUtil::TryValidatePlayerMovement(sample->position(), valid));
  // Shows that the sample really was in need of correction; a point that was valid already would
  // pass the next check without proving anything.
  EXPECT_GT(Vector3::Distance(valid, sample->position()), 1.0f);
  EXPECT_LT(Vector3::Distance(result->position(), valid), 1e-3f);
  EXPECT_FALSE(GameModes::GolfTerrainUtil::CheckOutOfBounds(result->position()));
  probe->_validationMode = Features::Targeting::Test::DevPlayerMovementValidationMode::ForceFallback;
  // Moves the result away first, so a match below can only come from the probe's work in the next
  // frame and not from the mode before.
  result->SetPosition(Vector3::zero());
  Frames(1);
  const Vector3 onLand = GameModes::GolfTerrainUtil::FindNearestOnLandPosition(sample->position(), 1);
  EXPECT_LT(Vector3::Distance(result->position(), onLand), 1e-3f);
  // The stand-in has no play-area mesh: the primary search finds nothing and leaves the result.
  probe->_validationMode = Features::Targeting::Test::DevPlayerMovementValidationMode::ForcePrimary;
  // An arbitrary marker: finding it unchanged after a frame shows that the probe wrote nothing.
  result->SetPosition({1, 2, 3});
  Frames(1);
  EXPECT_LT(Vector3::Distance(result->position(), {1, 2, 3}), 1e-6f);

  // The dogleg camera over the line's first point, looking down towards its second.
  auto* holeMap = Features::HoleMap::HoleMapProvider::Instance();
  Features::HoleMap::DoglegLine* line = holeMap->DoglegLines()->Item(0);
  ASSERT_TRUE(line && line->Points() && line->Points()->size() >= 2);
  engine::Transform* dogleg = Named("DoglegCamera");
  ASSERT_NE(dogleg, nullptr);
  const Vector3 first = (*line->Points())[0]->position(), second = (*line->Points())[1]->position();
  EXPECT_LT(Vector3::Distance(dogleg->position(), first + Vector3(0, 50, 0)), 1e-3f);
  // The camera is 50 above the first point and aims 40 above the second, so over level ground with
  // the points 200 apart it drops 10 in 200, about 3 degrees. A dot product above 0.9999 allows an
  // error of roughly 0.8 degrees.
  EXPECT_GT(Vector3::Dot(dogleg->forward(), ((second + Vector3(0, 40, 0)) - dogleg->position()).normalized()), 0.9999f);

  // The hazard-drop probe runs on the staged ball.
  EXPECT_NE(engine::FindObjectOfType<GameModes::Test::TestHazardDrop>(), nullptr);
}

}  // namespace
}  // namespace Talvik::Test
