/*
 * Checks two timing helpers without a scene: a throttle that raises at most one event per
 * interval, and an action that runs once after a delay. The throttle reads the engine clock, which
 * the fixture replaces with a settable number, while the delayed action is given its elapsed time
 * through Tick.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/shared/ui/UpdateAtInterval.h"

namespace Talvik::Shared {
namespace {

class TimedUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::SetClock([this] { return now; });
  }
  // The clock function captures this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { engine::Time::Reset(); }
  double now = 0;
};

TEST_F(TimedUpdateTest, ChangesEveryFrameGiveOneEventPerIntervalOfRealTime) {
  UpdateAtInterval throttle(0.1f);
  std::vector<int> fired;
  int frame = 0;
  throttle.OnUpdateAtInterval.Add([&] { fired.push_back(frame); });
  throttle.ToggleUpdating(true);
  for (frame = 1; frame <= 60; ++frame) {
    now = frame / 60.0;
    throttle.SetValueChanged();
    throttle.Update();
  }
  ASSERT_GE(fired.size(), 8u);
  // An interval of 0.1 s is 6 frames, or 7 when rounding makes the sixth fall just short. Sixty
  // frames thus give between 8 and 10 events.
  ASSERT_LE(fired.size(), 10u);
  EXPECT_EQ(fired[0], 6);  // first at 0.1 s since start
  for (std::size_t i = 1; i < fired.size(); ++i) {
    EXPECT_GE(fired[i] - fired[i - 1], 6);
    EXPECT_LE(fired[i] - fired[i - 1], 7);
  }
  // The change marked last still fires once; then nothing more.
  std::size_t before = fired.size();
  // Goes on from frame 61 without marking changes.
  for (; frame <= 120; ++frame) {
    now = frame / 60.0;
    throttle.Update();
  }
  EXPECT_EQ(fired.size(), before + 1);
}

TEST_F(TimedUpdateTest, ThrottleOffOrAChangeMarkedByAHandlerRaisesNothing) {
  UpdateAtInterval throttle(0.1f);
  int fired = 0;
  throttle.OnUpdateAtInterval.Add([&] {
    ++fired;
    throttle.SetValueChanged();  // lost: cleared after the handlers
  });
  now = 5;
  // The interval has long passed, so only the switched-off state holds the event back. The mark is
  // kept and raised once updating is on.
  throttle.SetValueChanged();
  throttle.Update();
  EXPECT_EQ(fired, 0);  // never switched on
  throttle.ToggleUpdating(true);
  throttle.Update();
  EXPECT_EQ(fired, 1);
  now = 6;
  throttle.Update();
  EXPECT_EQ(fired, 1);
}

TEST_F(TimedUpdateTest, DelayedActionArmingTickingAndRearming) {
  int calls = 0;
  UpdateAfterDelay zero(0, [&] { ++calls; });
  zero.Tick(0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(zero.IsActionPending());

  UpdateAfterDelay delayed(1.0f);
  delayed.SetAction([&] { ++calls; });
  delayed.Tick(0.6f);
  delayed.SetAction([&] { calls += 10; });  // restarts the delay
  // 1.2 s have passed in all, but only 0.6 s since the second action was set, so nothing runs yet.
  delayed.Tick(0.6f);
  EXPECT_EQ(calls, 1);
  {
    engine::LogCapture capture;
    delayed.SetAction(nullptr);
    EXPECT_TRUE(capture.Contains("DelayedAction is null."));
  }
  EXPECT_TRUE(delayed.IsActionPending());
  // The refused null left both the action and its elapsed time alone: 0.6 + 0.5 passes 1.0, and 1
  // + 10 gives 11.
  delayed.Tick(0.5f);
  EXPECT_EQ(calls, 11);

  UpdateAfterDelay selfArming(0.1f);
  selfArming.SetAction([&] {
    ++calls;
    selfArming.SetAction([&] { calls += 100; });
  });
  selfArming.Tick(0.2f);
  EXPECT_FALSE(selfArming.IsActionPending());  // the re-armed callback is dropped
  // A surviving callback would add 100 here.
  selfArming.Tick(1.0f);
  EXPECT_EQ(calls, 12);

  UpdateAfterDelay cancelled(0.1f, [&] { ++calls; });
  cancelled.Cancel();
  cancelled.Tick(1);
  EXPECT_EQ(calls, 12);
}

}  // namespace
}  // namespace Talvik::Shared
