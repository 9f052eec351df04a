// The distance range's target, targeting camera and map framing on a small hole.
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "component/environment/layout/TestHoleMap.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/modes/distancerange/DistanceRangeAutoFrameRule.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/modes/distancerange/DistanceRangeTarget.h"
#include "src/modes/distancerange/DistanceRangeTargetingCameraController.h"
#include "src/scenes/HoleLayout.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using namespace GameModes::DistanceRange;

// Starts the runtime on an empty scene and adds a hole map with a real layout, a player at the
// origin and a tagged target. The layout has no dogleg points until a test calls Dogleg.
class DistanceRangePiecesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::SceneManager::RegisterScene("Range", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start("Range"));
    engine::GameObject* go = engine::GameObject::Create("HoleMap");
    hole = go->AddComponent<TestHoleMap>();
    go->AddComponent<Features::HoleMap::HoleMapProvider>();
    hole->layout = Scenes::BuildHoleLayout(go->transform());
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->AddComponent<DistanceRangePlayer>();
    player->AddComponent<DistanceRangePlayerProvider>();
    targetObject = engine::GameObject::Create("Target");
    targetObject->SetTag("ShotTarget");
    target = targetObject->AddComponent<DistanceRangeTarget>();
  }
  // Initializes the layout with a single dogleg line. The points are flat map positions whose
  // second number becomes world z, so {0, 300} lies 300 m along +z.
  void Dogleg(std::vector<engine::Vector2> points) {
    Features::HoleMap::HoleInfo info;
    Features::HoleMap::DoglegInfo line;
    line.DoglegPoints = std::move(points);
    info.Doglegs = {line};
    hole->layout.doglegLines->Initialize(info);
  }

  TestHoleMap* hole = nullptr;
  engine::GameObject* targetObject = nullptr;
  DistanceRangeTarget* target = nullptr;
};

TEST_F(DistanceRangePiecesTest, TheTargetStandsHalfWayToTheRangeTopOrAheadOfThePlayerWithoutOne) {
  Dogleg({{0, 0}, {0, 300}});
  const Vector3 top = hole->layout.doglegLines->Item(0)->LastPoint()->position();
  EXPECT_EQ(DistanceRangeHoleMapExtensions::GetDistanceRangeTopPosition(hole), top);
  target->Initialize(Vector3(0, 0, 0));
  // The player's position is the origin, so the halfway point is simply half of the top: z 300
  // gives 150.
  EXPECT_EQ(target->Position(), top * 0.5f);
  EXPECT_NEAR(target->Position().z, 150, 1e-4f);

  hole->layout.doglegLines = nullptr;  // a hole map without its layout
  EXPECT_FALSE(DistanceRangeHoleMapExtensions::GetDistanceRangeTopPosition(hole));
  EXPECT_FALSE(DistanceRangeHoleMapExtensions::GetDistanceRangeTopPosition(nullptr));
  engine::LogCapture log;
  target->Initialize(Vector3(10, 2, 5));
  // Without a top the target goes 150 m along +z from the given point, 5 + 150 = 155, and keeps
  // its x and height.
  EXPECT_EQ(target->Position(), Vector3(10, 2, 155));
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
}

TEST_F(DistanceRangePiecesTest, TheCameraLooksFromBehindTheBallAlongTheFlatLineToTheTarget) {
  targetObject->transform()->SetPosition({30, 40, 40});
  engine::GameObject* pivot = engine::GameObject::Create("Pivot");
  // The pivot stays inactive while the component is added and its fields are filled, so the
  // controller becomes active with its camera, look-at point and orbit already set.
  pivot->SetActive(false);
  auto* vcam = engine::GameObject::Create("Vcam")->AddComponent<engine::VirtualCamera>();
  engine::GameObject* look = engine::GameObject::Create("Look");
  auto* camera = pivot->AddComponent<DistanceRangeTargetingCameraController>();
  camera->_cam = vcam;
  camera->_lookAtTarget = look->transform();
  camera->_orbitRadius = 10;
  camera->_orbitHeight = 3;
  pivot->SetActive(true);
  // The test hands over no target, so the controller has to find the one in the scene by itself.
  ASSERT_EQ(camera->Target(), targetObject->transform());
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 1, 0});
  // The offset from ball to target is (30, 39, 40). Dropping the height leaves a length of 50 and
  // the direction (0.6, 0, 0.8), so the target's height has no effect on the view. No frame is
  // run, so the call itself must place the camera.
  camera->ActivateCamera(ball->transform());
  // Flat direction (0.6, 0, 0.8): 10 m behind, 3 m up; the look-at point one metre ahead of it.
  const Vector3 at = vcam->transform()->position();
  // The position is the ball minus 10 times the direction, plus 3 up: x = -6, y = 1 + 3 = 4, z =
  // -8.
  EXPECT_NEAR(at.x, -6, 1e-4f);
  EXPECT_NEAR(at.y, 4, 1e-4f);
  EXPECT_NEAR(at.z, -8, 1e-4f);
  EXPECT_NEAR((look->transform()->position() - (at + Vector3(0.6f, 0, 0.8f))).magnitude(), 0, 1e-4f);
  EXPECT_EQ(camera->LandscapeFOV(), 35);
  EXPECT_EQ(camera->PortraitFOV(), 35);
  // A target straight above the ball gives no direction: the camera sits straight above.
  targetObject->transform()->SetPosition({0, 50, 0});
  camera->UpdateCamera();
  // The flat offset is zero and cannot be normalized, so the 10 m radius drops out and just the
  // height counts: 1 + 3 = 4. A division by the zero length would give NaN here.
  EXPECT_EQ(vcam->transform()->position(), Vector3(0, 4, 0));
}

TEST_F(DistanceRangePiecesTest, WithoutShotsTheMapFramesTargetThenPlayerWithPlayUp) {
  DistanceRangePlayerProvider::Instance()->transform()->SetPosition({0, 0, 10});
  targetObject->transform()->SetPosition({0, 0, 160});
  auto* rule = engine::GameObject::Create("Map")->AddComponent<DistanceRangeAutoFrameRule>();
  Vector3 up;
  // The order is part of the check, because the vectors are compared element by element.
  EXPECT_EQ(rule->GetFramingPoints(up), (std::vector<Vector3>{{0, 0, 160}, {0, 0, 10}}));
  // Up is the target minus the player, 160 - 10 = 150 along z, and is not normalized.
  EXPECT_EQ(up, Vector3(0, 0, 150));
}

}  // namespace
}  // namespace Talvik::Test
