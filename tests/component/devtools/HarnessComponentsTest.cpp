/*
 * Runs the developer helper components in small scenes and checks what they do to transforms,
 * texts and the log. Input is fed between frames, and a hook in the host message phase turns it
 * into the state of the next frame, so a feed has no effect until Frames is called. Components
 * that need a reference at activation are built on an inactive object. Input, screen and device
 * values are global, so teardown puts them back for the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Screen.h"
#include "engine/input/Touches.h"
#include "engine/ui/Graphic.h"
#include "src/devtools/DEBUGCamera.h"
#include "src/devtools/DevGesturesVisualizer.h"
#include "src/devtools/GestureControllerTest.h"
#include "src/devtools/PlaceCameraOnDogleg.h"
#include "src/devtools/RunGameModeInEditor.h"
#include "src/devtools/TestAllObjects.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/shared/input/DeviceInfo.h"
#include "src/shared/input/GestureController.h"

namespace Talvik::Test {
namespace {

using engine::KeyCode;
using engine::Vector3;

// Input fed between frames becomes the frame's, as the component's host hook does it.
class HarnessComponentsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::InputSystem::Clear();
    // Keeps the returned id, as the hook must be removed again; left in place, it would go on
    // running in later tests.
    _inputHook = engine::Runtime::AddPhaseHook(engine::Runtime::Phase::HostMessages,
                                               [] { engine::InputSystem::BeginFrame(); });
  }
  void TearDown() override {
    engine::Runtime::RemovePhaseHook(_inputHook);
    ComponentTest::TearDown();
    engine::InputSystem::Clear();
    // The screen goes back first, because DeviceInfo takes its values from it when initialised.
    engine::Screen::Reset();
    Features::Gesture::DeviceInfo::Initialise();
  }
  static void Hold(const std::vector<KeyCode>& keys, bool down) {
    for (KeyCode key : keys) engine::Keyboard::Feed(key, down);
  }
  int _inputHook = 0;

  static void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }
};

TEST_F(HarnessComponentsTest, FreeCameraMovesAlongItsOwnAxesAtItsSpeed) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    Vector3 expected;  // after one 0.1 s frame, camera at the origin turned 90 degrees right
  };
  // Two axes pressed together give a direction of length one, so each carries 1/√2, about 0.707.
  const float d = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {"W and S cancel", {KeyCode::W, KeyCode::S}, {0, 0, 0}},
      {"W is the camera's forward", {KeyCode::W}, {1, 0, 0}},
      {"S backs off", {KeyCode::S}, {-1, 0, 0}},
      {"D is the camera's right", {KeyCode::D}, {0, 0, -1}},
      {"A and E: one metre along the diagonal", {KeyCode::A, KeyCode::E}, {0, d, d}},
      {"Q is down", {KeyCode::Q}, {0, -1, 0}},
      {"left Shift doubles", {KeyCode::W, KeyCode::LeftShift}, {2, 0, 0}},
      {"Shift alone does not move", {KeyCode::LeftShift}, {0, 0, 0}},
  };
  // Turned 90 degrees right, the camera's forward +z points along world +x and its right +x along
  // world -z. One metre in 0.1 s means a speed of 10 m/s, or 20 with left Shift.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* go = engine::GameObject::Create("Free");
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* camera = go->AddComponent<Developer::DEBUGCamera>();
    // Keeps the mouse from turning the camera, which would change the axes the cases rely on.
    camera->enableMouseLook = false;
    Frames(1, 0.1f);  // Start
    // Puts the camera back at the origin after its start frame, so the position read later is the
    // movement of one frame.
    go->transform()->SetPosition(Vector3::zero());
    Hold(c.keys, true);
    Frames(1, 0.1f);
    ExpectNear(go->transform()->position(), c.expected);
    // Keys stay down until released, so a case must let go of its own or the next one would move
    // with them.
    Hold(c.keys, false);
    engine::Object::DestroyImmediate(go);
    Frames(1, 0.1f);
  }
}

TEST_F(HarnessComponentsTest, FreeCameraTurnsWithTheMouseAndStopsPitchAt89Degrees) {
  engine::Mouse::FeedPosition({500, 500});
  Frames(1);  // the first position is no turn: the camera does not exist yet
  engine::GameObject* go = engine::GameObject::Create("Free");
  go->transform()->SetRotation(engine::Quaternion::Euler(-20, 30, 0));
  auto* camera = go->AddComponent<Developer::DEBUGCamera>();
  Frames(1, 0.1f);
  // The camera takes its starting angles from the transform instead of snapping to zero.
  EXPECT_NEAR(camera->yaw, 30, 1e-3f);
  EXPECT_NEAR(camera->pitch, -20, 1e-3f);  // read back as 340, taken as -20

  // Both turns come from 0.2 degrees per pixel: 50 × 0.2 = 10 and 20 × 0.2 = 4. Moving the mouse
  // down raises the pitch, which tilts the view downwards.
  engine::Mouse::FeedPosition({550, 480});  // right 50 and down 20: yaw +10, pitch +4
  Frames(1, 0.1f);
  EXPECT_NEAR(camera->yaw, 40, 1e-3f);
  EXPECT_NEAR(camera->pitch, -16, 1e-3f);
  const Vector3 forward = go->transform()->forward();
  const Vector3 expected = engine::Quaternion::Euler(-16, 40, 0) * Vector3::forward();
  ExpectNear(forward, expected);

  // 2480 pixels would add 496 degrees. The clamp stops just short of vertical, where yaw would no
  // longer change the direction of view.
  engine::Mouse::FeedPosition({550, -2000});  // far down: pitch clamped
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(camera->pitch, 89);
  engine::Mouse::FeedPosition({550, 5000});
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(camera->pitch, -89);

  // With mouse look off, the 350 pixels to the right leave the yaw where it was.
  camera->enableMouseLook = false;
  engine::Mouse::FeedPosition({900, 0});
  Frames(1, 0.1f);
  EXPECT_NEAR(camera->yaw, 40, 1e-3f);
}

TEST_F(HarnessComponentsTest, DoglegCameraNeedsTwoPointsOfTheDoglegLine) {
  // Covers the smallest usable line, one with a point to spare, and two that are too short.
  for (int points : {2, 3, 1, 0}) {
    SCOPED_TRACE(points);
    auto channel = std::make_shared<Features::HoleMap::HoleMapChannelSO>();
    // The camera finds the line by this exact name, including the suffix.
    engine::GameObject* line = engine::GameObject::Create("DoglegLine(Clone)");
    for (int i = 0; i < points; ++i)
      engine::GameObject::Create("DoglegPoint", line->transform())->transform()->SetPosition({i * 10.0f, 2, i * 100.0f});
    engine::GameObject* cameraObject = engine::GameObject::Create("DoglegCamera");
    // Inactive until the channel is set, since the subscription is made on activation.
    cameraObject->SetActive(false);
    cameraObject->AddComponent<Features::Cameras::Test::PlaceCameraOnDogleg>()->_holeMapChannel = channel;
    cameraObject->SetActive(true);
    cameraObject->transform()->SetPosition({7, 7, 7});
    channel->RaiseOnLoadHoleMapFinished();
    if (points >= 2) {
      // The camera stands 50 above the first point, 2 + 50 = 52, and looks at a spot 40 above the
      // second, 2 + 40 = 42. A third point changes nothing.
      ExpectNear(cameraObject->transform()->position(), {0, 52, 0});
      ExpectNear(cameraObject->transform()->forward(), Vector3(10, 42 - 52, 100).normalized());
    } else {
      // With fewer than two points there is no direction to look in, so the camera stays where it
      // was put.
      ExpectNear(cameraObject->transform()->position(), {7, 7, 7});
    }
    cameraObject->SetActive(false);  // unsubscribed: a later load leaves it
    cameraObject->transform()->SetPosition({7, 7, 7});
    channel->RaiseOnLoadHoleMapFinished();
    ExpectNear(cameraObject->transform()->position(), {7, 7, 7});
    // Removed at once, or the next round might find this line by name instead of its own.
    engine::Object::DestroyImmediate(line);
    engine::Object::DestroyImmediate(cameraObject);
  }
}

TEST_F(HarnessComponentsTest, GestureReadOutShowsPanAndTapStatesWithTheTapDuration) {
  // Touchscreen and screen size come before DeviceInfo, and DeviceInfo before the controller, so
  // that the gestures are set up for this device.
  engine::InputDevices::SetTouchscreenPresent(true);
  engine::Screen::SetSize(1000, 2000, 200);
  Features::Gesture::DeviceInfo::Initialise();
  auto* controller = engine::GameObject::Create("Gestures")->AddComponent<Features::Gesture::GestureController>();
  auto* text = engine::GameObject::Create("State")->AddComponent<engine::Text>();
  auto* readOut = engine::GameObject::Create("ReadOut")->AddComponent<Features::Gesture::Test::GestureControllerTest>();
  readOut->_gestureController = controller;
  readOut->_gestureStateDisplay = text;
  Frames(1);
  EXPECT_EQ(controller->Gestures().size(), 2u);
  // Before the first touch the state after the label is blank.
  EXPECT_EQ(readOut->TapGestureState(), "Tap Gesture State: ");

  engine::Touches::Feed(0, engine::TouchPhase::Began, {500, 500});
  Frames(1);
  // The finger rests on one spot, so there is no movement that could start a pan.
  for (int i = 0; i < 5; ++i) {
    engine::Touches::Feed(0, engine::TouchPhase::Stationary, {500, 500});
    Frames(1);
  }
  engine::Touches::Feed(0, engine::TouchPhase::Ended, {500, 500});
  Frames(1);
  Frames(1);  // the display follows on the next frame at the latest
  // Five frames held: the duration follows the state after three blanks.
  EXPECT_EQ(readOut->TapGestureState().rfind("Tap Gesture State: Ended   Duration: 0.08", 0), 0u)
      << readOut->TapGestureState();
  // The tap held the finger: the pan never began.
  EXPECT_EQ(readOut->PanGestureState(), "Pan Gesture State: Failed");
  // The display shows both lines, pan first, as the read-out reports them.
  EXPECT_EQ(text->text(), readOut->PanGestureState() + "\n" + readOut->TapGestureState());
}

TEST_F(HarnessComponentsTest, SceneListingCountsActiveObjectsThenNamesEach) {
  // Four objects are active in the end: Alpha, Beta, its child Gamma and the lister itself. Hidden
  // is inactive and is neither counted nor named.
  engine::GameObject::Create("Alpha");
  engine::GameObject* parent = engine::GameObject::Create("Beta");
  engine::GameObject::Create("Gamma", parent->transform());
  engine::GameObject::Create("Hidden")->SetActive(false);
  engine::GameObject::Create("Lister")->AddComponent<Developer::TestAllObjects>();
  engine::GameObject::Create("Overlay")->AddComponent<Features::Gesture::Dev::DevGesturesVisualizer>();
  // Capturing starts before the frame, because the listing is written when the lister starts.
  engine::LogCapture log;
  Frames(1);
  // The overlay hid itself when made, before the listing ran.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"4", "Object Name: Alpha", "Object Name: Beta",
                                                   "Object Name: Gamma", "Object Name: Lister"}));
}

TEST_F(HarnessComponentsTest, EditorStartComponentsCreateNothingOutsideTheEditor) {
  engine::GameObject* go = engine::GameObject::Create("Run");
  auto* target = go->AddComponent<GameModes::Dev::RunTargetRangeInEditor>();
  auto* distance = go->AddComponent<GameModes::Dev::RunDistanceRangeInEditor>();
  // Only the target range component gets templates, so one has something it could create and the
  // other has nothing; both must decline.
  target->_nativeInterfaceTemplate = engine::MakePrefab("NativeInterface", [](engine::GameObject&) {});
  target->_sessionManagersTemplate = engine::MakePrefab("SessionManagers", [](engine::GameObject&) {});
  engine::LogCapture log;
  EXPECT_FALSE(target->InstantiateInitializeSceneComponentsIfNeeded());
  EXPECT_FALSE(distance->InstantiateInitializeSceneComponentsIfNeeded());
  Frames(1);
  int objects = 0;
  // Counts inactive objects as well, so a hidden copy would be noticed. The visitor returns true
  // to go on to the next object, and the prefab templates are not among those visited.
  engine::GameObject::VisitLoaded(true, [&objects](const engine::GameObject&) { return ++objects, true; });
  EXPECT_EQ(objects, 1);
  EXPECT_FALSE(target->_nativeInterfaceInstance);
  EXPECT_FALSE(target->_sessionManagersInstance);
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
}  // namespace Talvik::Test
