/*
 * Feeds raw device events and checks the state a frame makes of them. Events collect until
 * InputSystem::BeginFrame turns them into the phases, deltas and press edges of that frame, so a
 * test feeds, begins a frame and then looks. A frame with nothing fed shows which states last and
 * which fade. Screen values and the device list change at once, without a frame. The state is
 * static, so the fixture clears it around a test.
 */
#include <gtest/gtest.h>

#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Screen.h"
#include "engine/input/Touches.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { InputSystem::Clear(); }
  void TearDown() override {
    // Clear keeps the touchscreen flag, so it is put back by itself; otherwise a test that turned
    // it off would change the ones after it.
    InputDevices::SetTouchscreenPresent(true);
    InputSystem::Clear();
    Screen::Reset();
  }
};

TEST_F(InputTest, TouchPhasesFollowTheFedUpdates) {
  Touches::Feed(7, TouchPhase::Began, {10, 20});
  InputSystem::BeginFrame();
  ASSERT_EQ(Touches::touchCount(), 1);
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Touches::GetTouch(0).fingerId, 7);

  InputSystem::BeginFrame();  // nothing fed: the finger rests
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Stationary);

  Touches::Feed(7, TouchPhase::Moved, {13, 24});
  Touches::Feed(7, TouchPhase::Moved, {15, 30});
  InputSystem::BeginFrame();
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the position of the last frame to the newest one: 15 - 10 and 30 - 20.
  EXPECT_EQ(Touches::GetTouch(0).deltaPosition, Vector2(5, 10));  // both moves of the frame

  Touches::Feed(7, TouchPhase::Ended, {15, 30});
  InputSystem::BeginFrame();
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Ended);
  // An ended finger is still listed in the frame of its end and leaves with the next one.
  InputSystem::BeginFrame();
  EXPECT_EQ(Touches::touchCount(), 0);

  // Updates for a finger never seen beginning are dropped.
  Touches::Feed(9, TouchPhase::Moved, {1, 1});
  InputSystem::BeginFrame();
  EXPECT_EQ(Touches::touchCount(), 0);
}

TEST_F(InputTest, TouchTrackingIsReferenceCounted) {
  Touches::Feed(1, TouchPhase::Began, {0, 0});
  InputSystem::BeginFrame();
  // The touch exists, but this list stays empty while tracking is off.
  EXPECT_TRUE(Touches::activeTouches().empty());
  Touches::EnableTracking();
  Touches::EnableTracking();
  // A finger that went down before tracking was enabled shows up too, and only once despite two
  // enables.
  EXPECT_EQ(Touches::activeTouches().size(), 1u);
  Touches::DisableTracking();
  // One of the two enables is still open.
  EXPECT_TRUE(Touches::trackingEnabled());
  Touches::DisableTracking();
  Touches::DisableTracking();  // one too many stays at zero
  EXPECT_FALSE(Touches::trackingEnabled());
  // Had the count dropped to -1, this would only bring it back to 0 and tracking would stay off.
  Touches::EnableTracking();
  EXPECT_TRUE(Touches::trackingEnabled());
}

TEST_F(InputTest, MouseButtonsCountPressesBetweenFrames) {
  // Sets the base for the delta of the next frame: 110 - 100 and 45 - 50.
  Mouse::FeedPosition({100, 50});
  InputSystem::BeginFrame();
  Mouse::FeedPosition({110, 45});
  Mouse::FeedButton(Mouse::Left, true);
  Mouse::FeedScroll({0, 1});
  // Scroll steps within a frame add up, 1 + 2 = 3, while the position keeps the latest value.
  Mouse::FeedScroll({0, 2});
  InputSystem::BeginFrame();
  EXPECT_EQ(Mouse::position(), Vector2(110, 45));
  EXPECT_EQ(Mouse::delta(), Vector2(10, -5));
  EXPECT_EQ(Mouse::scrollDelta(), Vector2(0, 3));
  EXPECT_TRUE(Mouse::GetButtonDown(Mouse::Left));
  EXPECT_TRUE(Mouse::GetButton(Mouse::Left));

  // The press edge, the delta and the scroll last one frame; the held state goes on until a
  // release is fed.
  InputSystem::BeginFrame();
  EXPECT_FALSE(Mouse::GetButtonDown(Mouse::Left));
  EXPECT_TRUE(Mouse::GetButton(Mouse::Left));
  EXPECT_EQ(Mouse::delta(), Vector2(0, 0));
  EXPECT_EQ(Mouse::scrollDelta(), Vector2(0, 0));

  // A click released before the next frame is seen as both.
  Mouse::FeedButton(Mouse::Right, true);
  // Both events fall between two frames, so the held state alone would show no click.
  Mouse::FeedButton(Mouse::Right, false);
  InputSystem::BeginFrame();
  EXPECT_TRUE(Mouse::GetButtonDown(Mouse::Right));
  EXPECT_TRUE(Mouse::GetButtonUp(Mouse::Right));
  EXPECT_FALSE(Mouse::GetButton(Mouse::Right));

  // Bad feeds are ignored.
  Mouse::FeedButton(7, true);
  // The feed is dropped whole: the valid y of 0 does not replace the old 45 either.
  Mouse::FeedPosition({std::numeric_limits<float>::quiet_NaN(), 0});
  InputSystem::BeginFrame();
  EXPECT_FALSE(Mouse::GetButton(7));
  EXPECT_EQ(Mouse::position(), Vector2(110, 45));
}

TEST_F(InputTest, KeysHeldPressedAndReleased) {
  Keyboard::Feed(KeyCode::LeftAlt, true);
  InputSystem::BeginFrame();
  EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::LeftAlt));
  EXPECT_TRUE(Keyboard::altHeld());
  EXPECT_FALSE(Keyboard::ctrlHeld());
  InputSystem::BeginFrame();
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::LeftAlt));
  EXPECT_TRUE(Keyboard::GetKey(KeyCode::LeftAlt));
  // The release shows at the next BeginFrame, as a key-up edge and an end of the held state.
  Keyboard::Feed(KeyCode::LeftAlt, false);
  Keyboard::Feed(KeyCode::LeftAlt, false);  // a repeated release is one release
  InputSystem::BeginFrame();
  EXPECT_TRUE(Keyboard::GetKeyUp(KeyCode::LeftAlt));
  EXPECT_FALSE(Keyboard::altHeld());
  Keyboard::Feed(KeyCode::Count, true);
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::Count));
}

TEST_F(InputTest, ScreenDpiFallsBackTo200AndSafeAreaDefaultsToTheScreen) {
  Screen::SetSize(1000, 500, 0);
  EXPECT_EQ(Screen::EffectiveDpi(), 200.0f);
  Screen::SetSize(1000, 500, -3);
  EXPECT_EQ(Screen::EffectiveDpi(), 200.0f);
  // NaN is neither above nor below zero, so it needs a case besides zero and negative values.
  Screen::SetSize(1000, 500, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Screen::EffectiveDpi(), 200.0f);
  Screen::SetSize(1000, 500, 401);
  EXPECT_EQ(Screen::EffectiveDpi(), 401.0f);
  // Until a safe area is set, it covers the whole screen.
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1000, 500));
  EXPECT_TRUE(Screen::SetSafeArea(Rect(0, 40, 1000, 420)));
  // A negative width is refused with false, and the area set before stays in force.
  EXPECT_FALSE(Screen::SetSafeArea(Rect(0, 0, -1, 10)));
  EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 1000, 420));
}

TEST_F(InputTest, DevicesBeyondTheTouchscreenAndMouseCanBeRemoved) {
  const int touch = InputDevices::currentTouchscreen(), mouse = InputDevices::currentMouse();
  // Zero stands for no such device, so a present one has another id.
  EXPECT_NE(touch, 0);
  EXPECT_NE(mouse, 0);
  const int pen = InputDevices::Add(InputDevices::Kind::Pen, "Pen");
  // Touchscreen and mouse are there from the start, and the pen makes three.
  EXPECT_EQ(InputDevices::devices().size(), 3u);
  EXPECT_TRUE(InputDevices::Remove(pen));
  // The id is no longer in the list, so a second removal returns false and changes nothing.
  EXPECT_FALSE(InputDevices::Remove(pen));
  EXPECT_EQ(InputDevices::devices().size(), 2u);
}

TEST_F(InputTest, APlatformWithoutATouchscreenReportsNoneUntilItHasOneAgain) {
  InputDevices::SetTouchscreenPresent(false);
  EXPECT_FALSE(InputDevices::touchscreenPresent());
  EXPECT_EQ(InputDevices::currentTouchscreen(), 0);
  EXPECT_NE(InputDevices::currentMouse(), 0);
  InputSystem::Clear();
  EXPECT_EQ(InputDevices::currentTouchscreen(), 0) << "a property of the platform: it outlives the device list";
  // Only the mouse comes back after the clear.
  EXPECT_EQ(InputDevices::devices().size(), 1u);
  InputDevices::SetTouchscreenPresent(true);
  EXPECT_NE(InputDevices::currentTouchscreen(), 0);
  InputDevices::SetTouchscreenPresent(true);
  EXPECT_EQ(InputDevices::devices().size(), 2u) << "turning it on twice adds one";
}

}  // namespace
}  // namespace engine
