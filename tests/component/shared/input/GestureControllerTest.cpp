/*
 * Drives GestureController frame by frame with fed touches, a fake UI raycaster and a fixed screen
 * of 1000 by 2000 pixels. A touch is fed first and then a frame runs, in which the controller
 * passes it to its recognizers unless it began on blocking UI, in a system inset or on the screen
 * edge. Recognizers report state changes through an event that the tests log, so they can tell a
 * silent change from a reported one. Input, screen and raycasters are shared static state, which
 * is why the fixture sets them up and restores them around each test.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/input/Screen.h"
#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "src/shared/input/DeviceInfo.h"
#include "src/shared/input/GestureBlockingUI.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Features::Gesture {
namespace {

using engine::Vector2;
using S = GestureRecognizerState;

// The UI under the finger: objects listed for screen rectangles.
class RectRaycaster : public engine::IRaycaster {
 public:
  struct Area {
    engine::Rect rect;
    engine::GameObject* object;
  };
  std::vector<Area> areas;
  // Reports every area under the point in list order, so overlapping areas would all be hit.
  void Raycast(const engine::PointerEventData& e, std::vector<engine::RaycastResult>& results) override {
    for (const auto& a : areas)
      if (a.rect.Contains(e.position)) results.push_back({a.object});
  }
};

// Used to show that a subtype of the marker does not block: the check wants the exact type.
class DerivedBlocker : public GestureBlockingUI {};
// A component that does not block by itself, so an object carrying it blocks because of the marker
// added beside it.
class MarkedPanel : public engine::Behaviour {};

class GestureControllerTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::InputSystem::Clear();
    // The size comes before DeviceInfo::Initialise, and TearDown keeps the same order when it
    // resets the screen.
    engine::Screen::SetSize(1000, 2000, 200);
    DeviceInfo::Initialise();
    engine::EventSystem::AddRaycaster(&raycaster);
    engine::SceneManager::RegisterScene("Gestures", [](engine::Scene&) {
      engine::GameObject::Create("Gestures")->AddComponent<GestureController>();
    });
    ASSERT_TRUE(engine::Runtime::Start("Gestures"));
    controller = engine::GameObject::Find("Gestures")->GetComponent<GestureController>();
  }
  void TearDown() override {
    // The raycaster is a member of the fixture, so the event system must drop its pointer before
    // the fixture is destroyed.
    engine::EventSystem::RemoveRaycaster(&raycaster);
    // The mouse test switches the touch screen off. Restoring it here also covers a test that
    // stopped early at a failed assertion.
    engine::InputDevices::SetTouchscreenPresent(true);
    ComponentTest::TearDown();
    engine::InputSystem::Clear();
    engine::Screen::Reset();
    DeviceInfo::Initialise();
  }
  // The input frame has to begin before the runtime frame, so that the controller sees the touches
  // just fed.
  void Frame() {
    engine::InputSystem::BeginFrame();
    engine::Runtime::Frame(1.0f / 60);
  }
  template <class T>
  std::shared_ptr<T> Add(std::vector<S>* log = nullptr) {
    auto g = std::make_shared<T>();
    // The log is held by plain pointer, so it must outlive the events of the recognizer. The tests
    // declare their logs before adding one.
    if (log) g->StateUpdated.Add([log](GestureRecognizer* r) { log->push_back(r->State()); });
    controller->AddGesture(g);
    controller->Reset();  // as enabling the controller does: a new recognizer starts in Possible
    return g;
  }
  engine::GameObject* UiObject(const char* name) { return engine::GameObject::Create(name); }

  RectRaycaster raycaster;
  GestureController* controller = nullptr;
};

TEST_F(GestureControllerTest, SecondFingerHandsThePanOverToTheTwoFingerGestureInOneFrame) {
  std::vector<S> panLog, multiLog, tapLog;
  auto tap = Add<TapGestureRecognizer>(&tapLog);
  auto pan = Add<PanGestureRecognizer>(&panLog);
  auto multi = Add<MultiTouchGestureRecognizer>(&multiLog);
  // The tap would otherwise compete with the other two, and this test is about the handover
  // between pan and two-finger gesture.
  tap->AllowSimultaneousExecution(pan);
  tap->AllowSimultaneousExecution(multi);

  engine::Touches::Feed(1, engine::TouchPhase::Began, {500, 500});
  Frame();
  // A move of 100 pixels, half an inch at 200 dpi, is enough to begin the pan.
  engine::Touches::Feed(1, engine::TouchPhase::Moved, {600, 500});
  Frame();
  ASSERT_EQ(pan->State(), S::Began);
  // Clears the states logged so far, so that what follows shows whether the recognizer ran while
  // the pan was active.
  multiLog.clear();
  engine::Touches::Feed(1, engine::TouchPhase::Moved, {650, 500});
  Frame();
  EXPECT_EQ(pan->State(), S::Executing);
  EXPECT_TRUE(multiLog.empty());  // not run while the pan is active

  engine::Touches::Feed(2, engine::TouchPhase::Began, {300, 500});
  // A single frame must both end the pan and run the two-finger recognizer. A handover spread over
  // two frames would fail the checks below.
  Frame();
  EXPECT_EQ(pan->State(), S::Ended);
  EXPECT_EQ(multiLog, (std::vector<S>{S::Possible}));  // ran in the same frame
  // It ran when finger 1 began (the pan was not active yet), so it follows both.
  EXPECT_EQ(multi->TrackedTouches().size(), 2u);
  EXPECT_EQ(controller->Touches().size(), 2u);
}

TEST_F(GestureControllerTest, FingerOnABlockingControlNeverReachesTheRecognizers) {
  auto* blocker = UiObject("Button");
  blocker->AddComponent<engine::Button>();
  auto* passthrough = UiObject("Map");
  passthrough->AddComponent<GestureBlockingUI>();
  auto* derived = UiObject("Derived");
  derived->AddComponent<DerivedBlocker>();
  controller->AddPassthroughObject(passthrough);
  // A rectangle is given as x, y, width and height, so the second covers x from 200 to 300 and is
  // hit by the touch at 250.
  raycaster.areas = {{{0, 0, 100, 100}, blocker}, {{200, 0, 100, 100}, passthrough}, {{400, 0, 100, 100}, derived}};
  auto* marked = UiObject("Marked");
  marked->AddComponent<MarkedPanel>();
  marked->AddComponent<GestureBlockingUI>();
  raycaster.areas.push_back({{600, 0, 100, 100}, marked});
  auto pan = Add<PanGestureRecognizer>();
  Frame();

  engine::Touches::Feed(4, engine::TouchPhase::Began, {650, 50});  // the marker blocks any object
  Frame();
  EXPECT_TRUE(pan->TrackedTouches().empty());
  engine::Touches::Feed(4, engine::TouchPhase::Ended, {650, 50});
  // The first frame delivers the end of the touch, and a second one passes before another finger
  // goes down.
  Frame();
  Frame();

  engine::Touches::Feed(1, engine::TouchPhase::Began, {50, 50});
  Frame();
  // Blocking is decided where the finger went down, so leaving the button does not give the touch
  // back to the recognizers.
  engine::Touches::Feed(1, engine::TouchPhase::Moved, {500, 900});  // slides off the button
  Frame();
  EXPECT_TRUE(pan->TrackedTouches().empty());
  EXPECT_NE(pan->State(), S::Began);
  EXPECT_EQ(controller->Touches().size(), 1u);  // later phases still arrive
  engine::Touches::Feed(1, engine::TouchPhase::Ended, {500, 900});
  Frame();
  Frame();

  for (Vector2 p : {Vector2(250, 50), Vector2(450, 50)}) {  // pass-through, and a subtype
    engine::Touches::Feed(2, engine::TouchPhase::Began, p);
    Frame();
    EXPECT_EQ(pan->TrackedTouches().size(), 1u) << p.x;
    engine::Touches::Feed(2, engine::TouchPhase::Ended, p);
    Frame();
    Frame();
  }
}

TEST_F(GestureControllerTest, TouchesInTheSystemGestureInsetOrOnTheEdgeAreRefused) {
  Frame();  // the controller follows area changes from its first frame
  Shared::UITraits::UpdateSystemGestureArea(R"({"Top": 0, "Bottom": 100, "Left": 30, "Right": 0})");
  auto pan = Add<PanGestureRecognizer>();
  struct Case {
    Vector2 p;
    bool accepted;
  };
  // The bottom inset of 100 refuses y = 50 and the left inset of 30 refuses x = 10. The top and
  // right insets are 0, yet y = 2000 and x = 1000 are refused because they lie on the edge itself.
  for (const Case& c : {Case{{500, 50}, false}, Case{{10, 900}, false}, Case{{500, 2000}, false},
                        Case{{1000, 900}, false}, Case{{500, 900}, true}}) {
    engine::Touches::Feed(3, engine::TouchPhase::Began, c.p);
    Frame();
    EXPECT_EQ(pan->TrackedTouches().size(), c.accepted ? 1u : 0u) << c.p.x << "," << c.p.y;
    engine::Touches::Feed(3, engine::TouchPhase::Ended, c.p);
    Frame();
    Frame();
  }
}

TEST_F(GestureControllerTest, LosingFocusEndsEveryGestureSilently) {
  std::vector<S> log;
  auto pan = Add<PanGestureRecognizer>(&log);
  engine::Touches::Feed(1, engine::TouchPhase::Began, {500, 500});
  Frame();
  engine::Touches::Feed(1, engine::TouchPhase::Moved, {700, 500});
  Frame();
  ASSERT_EQ(pan->State(), S::Began);
  // Emptied so that the log shows just what is raised after the focus is lost.
  log.clear();
  engine::Runtime::SendApplicationFocus(false);
  EXPECT_EQ(pan->State(), S::Ended);
  EXPECT_TRUE(controller->ActiveGestures().empty());
  Frame();
  // The pan went to Ended without raising its event, and a frame without focus raises nothing
  // either. Reports start again in the first frame after the focus returns.
  EXPECT_TRUE(log.empty());
  engine::Runtime::SendApplicationFocus(true);
  Frame();
  EXPECT_FALSE(log.empty());
}

TEST_F(GestureControllerTest, StrayPointerDevicesGoOnceTheLastGestureEnds) {
  auto pan = Add<PanGestureRecognizer>();
  engine::Touches::Feed(1, engine::TouchPhase::Began, {500, 500});
  Frame();
  engine::Touches::Feed(1, engine::TouchPhase::Moved, {700, 500});
  Frame();
  // Added while the pan is active, the pen stays through the next frame and goes in the frame
  // where the pan ends.
  const int pen = engine::InputDevices::Add(engine::InputDevices::Kind::Pen, "Pen");
  Frame();
  EXPECT_EQ(engine::InputDevices::devices().size(), 3u);  // still active
  engine::Touches::Feed(1, engine::TouchPhase::Ended, {700, 500});
  Frame();
  EXPECT_EQ(engine::InputDevices::devices().size(), 2u);
  // No gesture is active now, so no ending follows that would trigger the removal, and this pen
  // stays.
  engine::InputDevices::Add(engine::InputDevices::Kind::Pen, "Pen 2");
  Frame();
  EXPECT_EQ(engine::InputDevices::devices().size(), 3u);  // only after an active gesture ends
  (void)pen;
}

TEST_F(GestureControllerTest, TrackingFollowsTheControllersEnabledState) {
  EXPECT_TRUE(engine::Touches::trackingEnabled());
  auto pan = Add<PanGestureRecognizer>();
  // Adding the same recognizer again or adding null changes nothing, so the count stays at 1.
  controller->AddGesture(pan);
  controller->AddGesture(nullptr);
  EXPECT_EQ(controller->Gestures().size(), 1u);
  // Disabling stops touch tracking and also ends the recognizers, which stay registered.
  controller->SetEnabled(false);
  EXPECT_FALSE(engine::Touches::trackingEnabled());
  EXPECT_EQ(pan->State(), S::Ended);
  controller->SetEnabled(true);
  EXPECT_TRUE(engine::Touches::trackingEnabled());
  controller->RemoveGesture(pan);
  // Removing null is accepted and does nothing.
  controller->RemoveGesture(nullptr);
  EXPECT_TRUE(controller->Gestures().empty());
}

// A desktop window has no touch screen: the controller enabled there takes its touches from
// the mouse; with a touch screen the mouse makes none.
TEST_F(GestureControllerTest, WithoutATouchScreenTheMouseStandsInForAFinger) {
  // Takes a copy of the touches while the button is down, then releases it and runs a frame, so
  // the next call starts with the button up.
  auto pressAndRead = [this] {
    engine::Mouse::FeedPosition(Vector2(300, 400));
    engine::Mouse::FeedButton(engine::Mouse::Left, true);
    Frame();
    auto touches = controller->Touches();
    engine::Mouse::FeedButton(engine::Mouse::Left, false);
    Frame();
    return touches;
  };
  EXPECT_TRUE(pressAndRead().empty());
  EXPECT_NE(dynamic_cast<GestureTouchProcessor*>(&controller->InputProvider()), nullptr);

  // Changing the device alone is not enough: the input provider is picked when the controller is
  // enabled, so it is switched off and on again.
  engine::InputDevices::SetTouchscreenPresent(false);
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  ASSERT_NE(dynamic_cast<GestureTouchSimulator*>(&controller->InputProvider()), nullptr);
  const auto touches = pressAndRead();
  ASSERT_EQ(touches.size(), 1u);
  // The simulated finger has the id 1, and its position is that of the mouse, unscaled.
  EXPECT_EQ(touches[0].Id(), 1);
  EXPECT_EQ(touches[0].Phase(), TouchPhase::Began);
  EXPECT_EQ(touches[0].Position(), Vector2(300, 400));

  engine::InputDevices::SetTouchscreenPresent(true);
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  EXPECT_NE(dynamic_cast<GestureTouchProcessor*>(&controller->InputProvider()), nullptr);
}

}  // namespace
}  // namespace Talvik::Features::Gesture
