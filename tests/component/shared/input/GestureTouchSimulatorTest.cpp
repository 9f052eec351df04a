/*
 * Feeds mouse and keyboard events and checks the touches the simulator makes from them, then the
 * conversion of platform touches. Events are fed first and take effect at the next Frame(), which
 * starts an input frame and asks the simulator for that frame's touches. The simulator keeps its
 * state, anchor and finger positions from frame to frame, so the order of the steps in each test
 * matters. Input devices are global and are cleared around every simulator test.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "src/shared/input/GestureTouchProcessor.h"

namespace Talvik::Features::Gesture {
namespace {

using engine::Vector2;
using SimState = GestureTouchSimulator::TouchSimulatorState;

class GestureTouchSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::InputSystem::Clear(); }
  void TearDown() override { engine::InputSystem::Clear(); }
  std::vector<GestureTouch> Frame() {
    // Must run before the simulator is asked, so that it sees the events fed since the last frame.
    engine::InputSystem::BeginFrame();
    std::vector<GestureTouch> touches;
    simulator.PopulateGestureTouches(touches);
    return touches;
  }
  GestureTouchSimulator simulator;
};

TEST_F(GestureTouchSimulatorTest, ClickAndDragIsOneTouchThatStopsOnRelease) {
  engine::Mouse::FeedPosition({100, 100});
  engine::Mouse::FeedButton(engine::Mouse::Left, true);
  auto t = Frame();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Phase(), TouchPhase::Began);
  EXPECT_EQ(t[0].Id(), 1);
  engine::Mouse::FeedPosition({120, 100});
  t = Frame();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Phase(), TouchPhase::Moved);
  EXPECT_EQ(t[0].Position(), Vector2(120, 100));
  // The delta is the mouse travel since the previous frame, 120 - 100.
  EXPECT_EQ(t[0].Delta(), Vector2(20, 0));
  engine::Mouse::FeedButton(engine::Mouse::Left, false);
  EXPECT_TRUE(Frame().empty());  // no Ended touch: it just stops appearing
  EXPECT_EQ(simulator.State(), SimState::Ready);
}

TEST_F(GestureTouchSimulatorTest, AltMirrorsTheSecondFingerAboutTheAnchor) {
  engine::Mouse::FeedPosition({100, 100});
  engine::Keyboard::Feed(engine::KeyCode::LeftAlt, true);
  // Alt alone shows no touches; it fixes the anchor at the mouse, here (100, 100), and waits for
  // the button.
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(simulator.State(), SimState::MultiTouchPending);
  engine::Mouse::FeedPosition({130, 110});
  engine::Mouse::FeedButton(engine::Mouse::Left, true);
  auto t = Frame();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Phase(), TouchPhase::Began);
  EXPECT_EQ(t[0].Position(), Vector2(70, 90));  // anchor - (P - anchor)
  EXPECT_EQ(t[1].Position(), Vector2(130, 110));
  EXPECT_EQ(simulator.State(), SimState::MultiTouch);
  // Still held: MultiTouch moves touch 1 with the mouse, then Alt switches to adjusting.
  engine::Mouse::FeedPosition({140, 110});
  t = Frame();
  // Touch 1 moves by the same (10, 0) as the mouse, from (70, 90) to (80, 90), so the fingers keep
  // their distance.
  EXPECT_EQ(t[0].Position(), Vector2(80, 90));
  EXPECT_EQ(simulator.State(), SimState::MultiTouchAdjusting);
  // The anchor is now midway between the fingers, ((80 + 140) / 2, (90 + 110) / 2), ready for the
  // next mirroring.
  EXPECT_EQ(simulator.AnchorPosition(), Vector2(110, 100));
  engine::Keyboard::Feed(engine::KeyCode::LeftAlt, false);
  engine::Mouse::FeedPosition({150, 110});
  t = Frame();
  // Mirrored about that new anchor: 110 - (150 - 110) = 70 and 100 - (110 - 100) = 90.
  EXPECT_EQ(t[0].Position(), Vector2(70, 90));  // mirrored once more, then back to MultiTouch
  EXPECT_EQ(simulator.State(), SimState::MultiTouch);
}

TEST_F(GestureTouchSimulatorTest, ReleasingCtrlBeforeClickingCancelsTheTwoFingerTouch) {
  engine::Mouse::FeedPosition({100, 100});
  engine::Keyboard::Feed(engine::KeyCode::LeftControl, true);
  Frame();
  engine::Mouse::FeedPosition({150, 100});
  Frame();
  // Unlike with Alt, touch 1 stays at the anchor and only touch 2 follows the mouse.
  EXPECT_EQ(simulator.Touch1Position(), Vector2(100, 100));  // anchored
  EXPECT_EQ(simulator.Touch2Position(), Vector2(150, 100));
  engine::Keyboard::Feed(engine::KeyCode::LeftControl, false);
  // The button was never pressed, so letting go of the key returns to Ready.
  Frame();
  EXPECT_EQ(simulator.State(), SimState::Ready);
}

TEST(EnhancedTouchTest, PlatformPhasesMapByNumber) {
  EXPECT_EQ(EnhancedTouchExtensions::GetTouchPhase(0), TouchPhase::None);
  EXPECT_EQ(EnhancedTouchExtensions::GetTouchPhase(5), TouchPhase::Stationary);
  // 5 is the last number that maps to a phase; numbers beyond it or below zero give None.
  EXPECT_EQ(EnhancedTouchExtensions::GetTouchPhase(6), TouchPhase::None);
  EXPECT_EQ(EnhancedTouchExtensions::GetTouchPhase(-1), TouchPhase::None);
  const engine::Touch t{3, {1, 2}, {0, 1}, engine::TouchPhase::Cancelled};
  const GestureTouch g = EnhancedTouchExtensions::GetGestureTouch(t);
  EXPECT_EQ(g.Id(), 3);
  EXPECT_EQ(g.Phase(), TouchPhase::Canceled);
  EXPECT_EQ(g.Delta(), Vector2(0, 1));
}

}  // namespace
}  // namespace Talvik::Features::Gesture
