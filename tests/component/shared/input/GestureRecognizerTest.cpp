/*
 * Drives the gesture recognizers with scripted fingers and checks their states, deltas and limits.
 * GestureScript keeps the fingers between frames: Down, Move and Up only note a position and
 * phase, and Frame() then starts the clock's frame, hands over all the touches and returns the
 * resulting state. The fixture sets a known screen density first, because travel thresholds are in
 * inches while the scripts place fingers in pixels. Screen, DeviceInfo and Time are global, so
 * each test must leave them reset. The last test bypasses the script and feeds touch lists by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "src/shared/input/DeviceInfo.h"
#include "src/shared/input/GestureRecognizer.h"

namespace Talvik::Features::Gesture {
namespace {

using engine::Vector2;
using S = GestureRecognizerState;

// Scripted fingers: each Frame() hands the recognizer one frame of touches, as the controller
// would, and records the state after each StateUpdated.
class GestureScript {
 public:
  // The handler captures this, so a script must not be copied or moved, and its recognizer must
  // not run after the script is gone.
  explicit GestureScript(std::shared_ptr<GestureRecognizer> r) : recognizer(std::move(r)) {
    recognizer->StateUpdated.Add([this](GestureRecognizer* g) { events.push_back(g->State()); });
    recognizer->Reset();  // as the controller does when enabled
  }
  void Down(int id, Vector2 p) { Set(id, p, TouchPhase::Began); }
  void Move(int id, Vector2 p) { Set(id, p, TouchPhase::Moved); }
  // Lifts the finger where it last was. An id that is not down makes at() throw.
  void Up(int id) { Set(id, fingers.at(id).first, TouchPhase::Ended); }
  // Fingers not touched this frame rest (Stationary); lifted ones are gone next frame.
  S Frame(float dt = 1.0f / 60) {
    // The clock moves first, so that the recognizer reads this frame's dt while it handles the
    // touches.
    engine::Time::BeginFrame(dt);
    touches.clear();
    for (auto& [id, finger] : fingers) {
      // The touch's own delta is handed over as zero, so the deltas the tests expect can only come
      // from the recognizer comparing positions between frames.
      touches.emplace_back(id, finger.first, Vector2(0, 0), finger.second);
    }
    recognizer->ProcessTouchInput(&touches);
    // Phases advance only after the recognizer has seen them, so Began and Ended each last exactly
    // one frame. erase() returns the next iterator, which keeps the loop valid while it removes
    // entries.
    for (auto it = fingers.begin(); it != fingers.end();) {
      if (it->second.second == TouchPhase::Ended) {
        it = fingers.erase(it);
      } else {
        it->second.second = TouchPhase::Stationary;
        ++it;
      }
    }
    return recognizer->State();
  }

  std::shared_ptr<GestureRecognizer> recognizer;
  std::vector<S> events;

 private:
  // A later call for the same id in one frame replaces the earlier one. Down followed by Move
  // before Frame() would lose Began, and the finger would then not be tracked.
  void Set(int id, Vector2 p, TouchPhase phase) { fingers[id] = {p, phase}; }
  // Ordered by id, so touches reach the recognizer in id order whatever order the script set them
  // in.
  std::map<int, std::pair<Vector2, TouchPhase>> fingers;
  std::vector<GestureTouch> touches;
};

class GestureRecognizerTest : public ::testing::Test {
 protected:
  // At 200 dpi an inch is 200 pixels, so 40 pixels are 0.2 in.
  void SetUp() override { UseDpi(200); }
  void TearDown() override {
    engine::Screen::Reset();
    DeviceInfo::Initialise();
    engine::Time::Reset();
  }
  static void UseDpi(float dpi) {
    // DeviceInfo is initialised after the screen changes, here and in TearDown, so that
    // conversions use the new density.
    engine::Screen::SetSize(1000, 2000, dpi);
    DeviceInfo::Initialise();
  }
};

TEST_F(GestureRecognizerTest, DistancesAreInchesAtTheScreenDensity) {
  UseDpi(0);
  EXPECT_FLOAT_EQ(DeviceInfo::PixelsToUnits(200), 1.0f);  // no density: 200 dpi
  UseDpi(400);
  EXPECT_FLOAT_EQ(DeviceInfo::PixelsToUnits(200), 0.5f);
  // The diagonal of 240 by 320 is 400 pixels, which is one inch at 400 dpi.
  EXPECT_FLOAT_EQ(GestureRecognizer::CalculateDistance(240, 320), 1.0f);
}

TEST_F(GestureRecognizerTest, PanBeginsAfterTravelOrAfterRestingLongerThanThreshold) {
  UseDpi(400);  // 0.1 in = 40 px, which in single precision falls just short
  {
    GestureScript pan(std::make_shared<PanGestureRecognizer>());
    pan.Down(1, {100, 100});
    EXPECT_EQ(pan.Frame(), S::Possible);
    // 39 px is 0.0975 in, below the threshold; 41 px in the next step is 0.1025 in, above it.
    pan.Move(1, {139, 100});
    EXPECT_EQ(pan.Frame(), S::Possible);
    pan.Move(1, {141, 100});
    EXPECT_EQ(pan.Frame(), S::Began);
    // The start is where the finger landed, not where the threshold was crossed.
    EXPECT_EQ(pan.recognizer->StartPosition, Vector2(100, 100));
    pan.Move(1, {150, 110});
    EXPECT_EQ(pan.Frame(), S::Executing);
    // Net position is measured from the start, (150, 110) - (100, 100), while the delta is
    // measured from the previous frame, (150, 110) - (141, 100).
    EXPECT_EQ(pan.recognizer->NetPosition(), Vector2(50, 10));
    EXPECT_EQ(pan.recognizer->PositionDelta, Vector2(9, 10));
    pan.Up(1);
    EXPECT_EQ(pan.Frame(), S::Ended);
    EXPECT_EQ(pan.recognizer->NetPosition(), Vector2(0, 0));  // values reset
    // Every run raises, also Possible to Possible.
    EXPECT_EQ(pan.events, (std::vector<S>{S::Possible, S::Possible, S::Began, S::Executing, S::Ended}));
  }
  {
    // No Move is scripted here, so only resting time can begin the pan. The check uses the time
    // held before the current frame is added, so the fourth frame compares 0.1 and the fifth is
    // the first to compare 0.15.
    GestureScript pan(std::make_shared<PanGestureRecognizer>());
    pan.Down(1, {100, 100});
    pan.Frame(0.05f);                     // Possible, held 0
    EXPECT_EQ(pan.Frame(0.05f), S::Possible);  // held 0.05
    EXPECT_EQ(pan.Frame(0.05f), S::Possible);  // held 0.1
    EXPECT_EQ(pan.Frame(0.05f), S::Possible);  // 0.1 is not more than 0.1
    EXPECT_EQ(pan.Frame(0.05f), S::Began);
  }
}

TEST_F(GestureRecognizerTest, SecondFingerEndsAPanAndNoTouchFailsIt) {
  GestureScript pan(std::make_shared<PanGestureRecognizer>());
  pan.Down(1, {100, 100});
  pan.Frame();
  pan.Move(1, {200, 100});
  ASSERT_EQ(pan.Frame(), S::Began);
  pan.Down(2, {400, 400});
  EXPECT_EQ(pan.Frame(), S::Ended);
  EXPECT_EQ(pan.events.back(), S::Ended);
  pan.Up(1);
  pan.Up(2);
  pan.Frame();
  // Counted after the frame that lifts both fingers, so the comparison covers only the empty frame
  // that follows.
  const auto raised = pan.events.size();
  EXPECT_EQ(pan.Frame(), S::Ended);  // out of range while ended: nothing, no event
  EXPECT_EQ(pan.events.size(), raised);

  // A pan that never began fails when its finger lifts; one that had begun ends instead.
  GestureScript fresh(std::make_shared<PanGestureRecognizer>());
  fresh.Down(1, {0, 0});
  fresh.Frame();
  fresh.Up(1);
  EXPECT_EQ(fresh.Frame(), S::Failed);  // lifted while only possible
}

struct TapCase {
  const char* name;
  float slide;  // pixels at 200 dpi
  S afterSlide;
  S afterLift;
};

TEST_F(GestureRecognizerTest, TapEndsWithinItsThresholdAndFailsBeyondIt) {
  // The limit is inclusive: 40 / 200 = 0.2 in still counts as a tap, 42 / 200 = 0.21 in does not.
  for (const TapCase& c : {TapCase{"still", 0, S::Executing, S::Ended}, TapCase{"0.2 in", 40, S::Executing, S::Ended},
                           TapCase{"0.21 in", 42, S::Failed, S::Possible}}) {
    SCOPED_TRACE(c.name);
    auto tap = std::make_shared<TapGestureRecognizer>();
    GestureScript script(tap);
    script.Down(1, {300, 300});
    EXPECT_EQ(script.Frame(), S::Possible);  // from Ended through Possible
    EXPECT_EQ(script.Frame(0.25f), S::Began);  // one frame later
    script.Move(1, {300 + c.slide, 300});
    EXPECT_EQ(script.Frame(0.25f), c.afterSlide);
    if (c.afterSlide == S::Executing) {
      // Duration starts at zero on the Began frame, so only the frame after it counts: 0.25, not
      // 0.5.
      EXPECT_FLOAT_EQ(tap->Duration, 0.25f);
    }
    script.Up(1);
    // In the failed case this lift leaves no finger down, so the recognizer goes straight back to
    // Possible.
    EXPECT_EQ(script.Frame(), c.afterLift);
  }
}

TEST_F(GestureRecognizerTest, FailedTapWaitsForEveryFingerToLift) {
  GestureScript tap(std::make_shared<TapGestureRecognizer>());
  tap.Down(1, {300, 300});
  tap.Frame();
  tap.Frame();
  // A tap that has begun fails on an extra finger, where a pan in the same position ends.
  tap.Down(2, {500, 300});  // a second finger is out of range
  EXPECT_EQ(tap.Frame(), S::Failed);
  tap.Up(2);
  EXPECT_EQ(tap.Frame(), S::Failed);  // finger 1 still down
  tap.Up(1);
  EXPECT_EQ(tap.Frame(), S::Possible);
}

// Two fingers `spread` pixels apart about (500, 500), at `degrees`.
void PlaceTwo(GestureScript& s, float spread, float degrees, bool down = false) {
  const float r = degrees * 0.017453292f;
  // The fingers sit half a spread to either side of the centre, so the centre stays put and only
  // spread and angle change. A spread of 100 at 0 degrees gives (550, 500) and (450, 500).
  const Vector2 half(std::cos(r) * spread / 2, std::sin(r) * spread / 2);
  const Vector2 c(500, 500);
  // The first placement must pass down = true, since a finger that first appears as Moved is not
  // tracked.
  if (down) {
    s.Down(1, c + half);
    s.Down(2, c - half);
  } else {
    s.Move(1, c + half);
    s.Move(2, c - half);
  }
}

TEST_F(GestureRecognizerTest, TwoFingerRotationBeginsBeyondTwoDegreesWithOppositeSigns) {
  // One turn on each side of the two degree threshold. Starting at 10 degrees shows that rotation
  // is measured from the landing angle, not from the horizontal.
  for (float turn : {1.5f, 3.0f}) {
    auto multi = std::make_shared<MultiTouchGestureRecognizer>();
    GestureScript s(multi);
    PlaceTwo(s, 100, 10, true);
    EXPECT_EQ(s.Frame(), S::Possible);
    PlaceTwo(s, 100, 10 + turn);
    EXPECT_EQ(s.Frame(), turn > 2 ? S::Began : S::Possible) << turn;
    EXPECT_NEAR(multi->RotationDelta, turn, 1e-3);
    EXPECT_NEAR(multi->NetRotation, -turn, 1e-3);
    EXPECT_NEAR(multi->NetScale, 1, 1e-5);
  }
}

TEST_F(GestureRecognizerTest, TwoFingerScaleAndItsInverseDelta) {
  auto multi = std::make_shared<MultiTouchGestureRecognizer>();
  GestureScript s(multi);
  PlaceTwo(s, 100, 0, true);
  s.Frame();
  // 105 / 100 = 1.05 is too small a change to begin, while 120 / 100 = 1.2 below is enough.
  PlaceTwo(s, 105, 0);
  EXPECT_EQ(s.Frame(), S::Possible);
  EXPECT_NEAR(multi->NetScale, 1.05f, 1e-5);
  EXPECT_NEAR(multi->ScaleDelta, 1 / 1.05f, 1e-5);
  PlaceTwo(s, 120, 0);
  EXPECT_EQ(s.Frame(), S::Began);
  // The delta is the previous spread over the current one, 105 / 120 = 0.875, so it falls below 1
  // while the fingers move apart.
  EXPECT_NEAR(multi->ScaleDelta, 1.05f / 1.2f, 1e-5);
  // One remaining finger is too few, so the gesture ends and its net scale returns to 1.
  s.Up(2);
  EXPECT_EQ(s.Frame(), S::Ended);
  EXPECT_EQ(multi->NetScale, 1.0f);

  // Within 10 pixels the per-frame scale stays 1.
  auto close = std::make_shared<MultiTouchGestureRecognizer>();
  GestureScript near(close);
  PlaceTwo(near, 8, 0, true);
  near.Frame();
  PlaceTwo(near, 4, 0);
  near.Frame();
  EXPECT_EQ(close->ScaleDelta, 1.0f);
  // The net scale has no such limit: 4 / 8 = 0.5.
  EXPECT_NEAR(close->NetScale, 0.5f, 1e-5);
}

TEST_F(GestureRecognizerTest, RotationAcrossTheHalfTurnLineStaysSmall) {
  auto multi = std::make_shared<MultiTouchGestureRecognizer>();
  GestureScript s(multi);
  PlaceTwo(s, 100, 179, true);
  s.Frame();
  PlaceTwo(s, 100, 181);  // atan2 jumps from 179 to -179
  s.Frame();
  // Subtracting the raw angles gives -179 - 179 = -358, and a full turn added brings that to the
  // true 2 degrees.
  EXPECT_NEAR(multi->RotationDelta, 2, 1e-3);
  EXPECT_NEAR(multi->NetRotation, -2, 1e-3);
}

TEST_F(GestureRecognizerTest, FingersLandingOnOnePixelNeverDivideByZero) {
  auto multi = std::make_shared<MultiTouchGestureRecognizer>();
  GestureScript s(multi);
  s.Down(1, {500, 500});
  s.Down(2, {500, 500});
  EXPECT_EQ(s.Frame(), S::Possible);
  // A resting frame runs the update while the spread is still zero, where a plain ratio would be 0
  // / 0.
  s.Frame();
  EXPECT_EQ(multi->NetScale, 1.0f);
  EXPECT_EQ(multi->ScaleDelta, 1.0f);
  // The first spread seen becomes the reference.
  s.Move(2, {520, 500});
  s.Frame();
  EXPECT_TRUE(std::isfinite(multi->NetScale));
  EXPECT_EQ(multi->NetScale, 1.0f);
  s.Move(2, {540, 500});
  s.Frame();
  // The reference is the spread of 20 from the frame before, so 40 / 20 = 2.
  EXPECT_NEAR(multi->NetScale, 2.0f, 1e-5);
  EXPECT_EQ(multi->State(), S::Began);
}

TEST_F(GestureRecognizerTest, TouchCountRangeAndSimultaneousListsKeepTheirRules) {
  PanGestureRecognizer pan;
  // The maximum cannot go below 1, and whichever bound is set last pulls the other along: a
  // minimum of 3 lifts the maximum to 3, then a maximum of 2 lowers the minimum to 2.
  pan.SetMaximumNumberOfTouchesToTrack(0);
  EXPECT_EQ(pan.MaximumNumberOfTouchesToTrack(), 1);
  pan.SetMinimumNumberOfTouchesToTrack(3);
  EXPECT_EQ(pan.MaximumNumberOfTouchesToTrack(), 3);
  pan.SetMaximumNumberOfTouchesToTrack(2);
  EXPECT_EQ(pan.MinimumNumberOfTouchesToTrack(), 2);
  EXPECT_TRUE(pan.IsTrackedTouchCountWithinRange(2));
  EXPECT_FALSE(pan.IsTrackedTouchCountWithinRange(3));

  auto a = std::make_shared<TapGestureRecognizer>();
  auto b = std::make_shared<PanGestureRecognizer>();
  auto c = std::make_shared<MultiTouchGestureRecognizer>();
  EXPECT_TRUE(a->CanRunSimultaneousWithGesture(a.get()));
  // Adding the same gesture twice or adding null is harmless, and permission given on one side
  // holds for both.
  a->AllowSimultaneousExecution(b);
  a->AllowSimultaneousExecution(b);
  a->AllowSimultaneousExecution(nullptr);
  EXPECT_TRUE(a->CanRunSimultaneousWithGesture(b.get()));
  EXPECT_TRUE(b->CanRunSimultaneousWithGesture(a.get()));
  EXPECT_FALSE(b->CanRunSimultaneousWithGesture(c.get()));
}

TEST_F(GestureRecognizerTest, OnlyTouchesSeenBeginningAreTracked) {
  PanGestureRecognizer pan;
  // Hand-fed, because the script cannot make a finger vanish without an Ended frame.
  std::vector<GestureTouch> frame{{1, {0, 0}, {}, TouchPhase::Moved}};
  pan.ProcessTouchInput(&frame);
  EXPECT_TRUE(pan.TrackedTouches().empty());
  // Touch 1 is still ignored although it was present a frame ago; only touch 2 shows a Began.
  frame = {{1, {0, 0}, {}, TouchPhase::Moved}, {2, {5, 5}, {}, TouchPhase::Began}};
  pan.ProcessTouchInput(&frame);
  ASSERT_EQ(pan.TrackedTouches().size(), 1u);
  frame = {{2, {9, 9}, {}, TouchPhase::Moved}};
  pan.ProcessTouchInput(&frame);
  EXPECT_EQ(pan.TrackedTouches()[0].Position(), Vector2(9, 9));
  frame = {};  // vanished without an Ended frame
  pan.ProcessTouchInput(&frame);
  EXPECT_TRUE(pan.TrackedTouches().empty());
  // Identity is the id alone.
  EXPECT_EQ(GestureTouch(4, {1, 1}, {}, TouchPhase::Began), GestureTouch(4, {9, 9}, {}, TouchPhase::Ended));
  // No touches give the origin, not a division by a count of zero.
  EXPECT_EQ(GestureTouchExtensions::Center({}), Vector2(0, 0));
}

}  // namespace
}  // namespace Talvik::Features::Gesture
