#include <gtest/gtest.h>

#include <cmath>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HostMessages.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/Touches.h"
#include "src/scenes/AimScene.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/MapViewTemplate.h"
#include "src/scenes/Scenes.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/views/cameras/HoleIntroCameraController.h"
#include "engine/camrig/VirtualCamera.h"
#include "src/views/mapview/GreenDistanceOverlay.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::Test {
namespace {

// The aim harness on the bundled target range, with its map view hidden.
class AimSceneTest : public SimTest {
 protected:
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    engine::Screen::Reset();
    engine::InputSystem::Clear();
    SimTest::TearDown();
  }

  bool Load() {
    engine::InputDevices::SetTouchscreenPresent(true);
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    Scenes::RegisterAll();
    if (!engine::Runtime::Start(Scenes::FirstSceneName)) return false;
    // As the component does: the fed touches become the frame's.
    engine::Runtime::AddPhaseHook(engine::Runtime::Phase::HostMessages, [] { engine::InputSystem::BeginFrame(); });
    Frames(1);
    SampleHole::Open(_zip);  // the sample's password, after the first scene wired the host's
    _zip.reset();
    bool loaded = false;
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Scenes::AimSceneName);
    for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    Frames(2);  // the ball is staged and the map hidden on the frame after the load
    return loaded;
  }

  static Features::Targeting::ShotTargeterModel* Model() {
    return engine::FindObjectOfType<Features::Targeting::ShotTargeterModel>();
  }
  static float Heading() {
    const engine::Vector3 p = Model()->PlayerPosition(), t = Model()->TargetPosition();
    return std::atan2(t.x - p.x, t.z - p.z) * 57.29578f;
  }
  // One finger across the view, as golfhost's drag line feeds it: began, moves, ended.
  static void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    engine::Touches::Feed(0, engine::TouchPhase::Began, from);
    Frames(1);
    for (int i = 1; i < frames; ++i) {
      engine::Touches::Feed(0, engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / frames));
      Frames(1);
    }
    engine::Touches::Feed(0, engine::TouchPhase::Ended, to);
    Frames(2);
  }
};

// The hidden map is not live: its touch input and its green labels (buttons) would otherwise
// take the touches meant for the 3D view, wherever a layout puts a label under the finger.
TEST_F(AimSceneTest, TheHiddenMapLeavesTheDragsToTheAimAcrossDisplayChanges) {
  engine::Screen::SetSize(1280, 720, 400);
  ASSERT_TRUE(Load());
  auto* panel = engine::FindObjectOfType<Features::MapView::MapViewPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShown());
  // The labels were made while the map was live at the load.
  engine::GameObject* map = panel->MapViewInstance()->gameObject();
  EXPECT_GT(map->GetComponent<Features::MapView::GreenDistanceOverlay>()->NumberOfAnnotations(), 0);

  engine::LogCapture log;
  float before = Heading();
  Drag({640, 400}, {840, 400}, 20);
  EXPECT_GT(Heading(), before + 1);
  EXPECT_FALSE(log.Contains("closeupPosition: (0.00, 0.00, 0.00)"));

  // A picture drawn at another size and back: two display changes.
  engine::Screen::SetSize(1080, 2400, 400);
  Frames(1);
  engine::Screen::SetSize(1280, 720, 400);
  Frames(1);
  EXPECT_FALSE(panel->IsShown());
  before = Heading();
  Drag({640, 400}, {840, 400}, 20);
  EXPECT_GT(Heading(), before + 1);

  // Shown, the map takes the finger and the aim stays.
  engine::HostMessages::Enqueue("MapView", "ToggleMapView", "True");
  Frames(2);
  EXPECT_TRUE(panel->IsShown());
  before = Heading();
  Drag({640, 400}, {840, 400}, 20);
  EXPECT_NEAR(Heading(), before, 0.01f);
}

// The fly-over on the sample's first dogleg: skipping part way puts the camera on the end of its
// path, looking at the pin, on the next frame, and completes once.
TEST_F(AimSceneTest, SkippingTheHoleIntroOnTheSampleDoglegEndsItOnTheNextFrame) {
  ASSERT_TRUE(Load());
  auto* driver = engine::FindObjectOfType<Scenes::AimHarnessDriver>();
  ASSERT_NE(driver, nullptr);
  Features::HoleMap::DoglegLine* dogleg = driver->holeMap->DoglegLines()->ActiveDoglegLine();
  engine::Transform* pin = driver->holeMap->Pins()->ActivePin();
  ASSERT_TRUE(dogleg && pin);

  engine::GameObject* go = engine::GameObject::Create("Intro");
  go->SetActive(false);
  auto* vcam = engine::GameObject::Create("IntroVcam", go->transform())->AddComponent<engine::VirtualCamera>();
  vcam->SetAim<engine::RotationComposer>();
  auto* intro = go->AddComponent<Features::Cameras::HoleIntroCameraController>();
  intro->_cam = vcam;
  intro->_lookAtTarget = engine::GameObject::Create("IntroLookAt")->transform();
  vcam->lookAt = intro->_lookAtTarget.get();
  go->SetActive(true);
  int completed = 0;
  intro->ActivateCamera([&] { ++completed; });
  ASSERT_TRUE(intro->IsPlaying());
  EXPECT_FLOAT_EQ(intro->GetAnimationDuration(),
                  Features::Cameras::HoleIntroCameraController::AnimationDurationFor(dogleg->TotalLength()));
  const engine::Vector3 end = intro->Path().Evaluate(intro->_pathEndPoint);
  Frames(60);  // a second in: far from the end
  EXPECT_GT(engine::Vector3::Distance(vcam->transform()->position(), end), 50.0f);
  EXPECT_EQ(completed, 0);

  intro->SkipToEnd();
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(intro->IsPlaying());
  EXPECT_LT(engine::Vector3::Distance(vcam->transform()->position(), end), 1e-3f);
  EXPECT_LT(engine::Vector3::Distance(intro->_lookAtTarget->position(), pin->position()), 1e-3f);
  Frames(3);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Talvik::Test
