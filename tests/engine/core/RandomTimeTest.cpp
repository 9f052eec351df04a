#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(RandomTest, ReseedingRepeatsTheSequenceAndRangesKeepTheirBounds) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::value());
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);

  bool sawBottom = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);  // exclusive top
    sawBottom |= n == 3;
    float f = Random::Range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
    EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawBottom);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(TimeTest, ScaledAndUnscaledClocksAndTheInjectedRealtimeClock) {
  Time::Reset();
  double now = 100;
  Time::SetClock([&] { return now; });
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f);
  Time::BeginFrame(0.1f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FLOAT_EQ(Time::time(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  now = 102.5;
  EXPECT_EQ(Time::realtimeSinceStartup(), 102.5);
  Time::BeginFrame(-1);  // a clock that jumps back does not move time back
  Time::BeginFrame(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  Time::Reset();
}

}  // namespace
}  // namespace engine
