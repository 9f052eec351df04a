/*
 * Checks the random generator's repeatability and bounds, and the several clocks kept by Time.
 * Both are static state shared by the process, so the time tests reset Time at their start and end
 * and inject clocks to get exact results. One test also changes the process time zone and has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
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
  // Exact equality is right here, since the same seed must repeat the same bits.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);

  bool sawBottom = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);  // exclusive top
    // One draw in three should give the bottom value, so 2000 draws without it would mean that it
    // is excluded.
    sawBottom |= n == 3;
    float f = Random::Range(-2.0f, 2.0f);
    EXPECT_GE(f, -2.0f);
    // The float range may return its top, unlike the integer one.
    EXPECT_LE(f, 2.0f);
    EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawBottom);
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  // The width of this range is 2^32 - 1, which does not fit in an int, so the width has to be
  // computed in a wider or unsigned type.
  EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(TimeTest, ScaledAndUnscaledClocksAndTheInjectedRealtimeClock) {
  Time::Reset();
  double now = 100;
  // The clock reads the local by reference, so assigning to it moves real time.
  Time::SetClock([&] { return now; });
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f);
  Time::BeginFrame(0.1f);
  EXPECT_EQ(Time::frameCount(), 2);
  // Two frames of 0.1 at scale 0.5 give 0.1 of scaled and 0.2 of unscaled time.
  EXPECT_FLOAT_EQ(Time::time(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  now = 102.5;
  // The injected reading comes back as it is, not as the 2.5 passed since the first value.
  EXPECT_EQ(Time::realtimeSinceStartup(), 102.5);
  Time::BeginFrame(-1);  // a clock that jumps back does not move time back
  // A single NaN added to a clock would make each later sum NaN, and a test for dt < 0 does not
  // catch it.
  Time::BeginFrame(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  Time::Reset();
}

TEST(TimeTest, TheFrameClockFollowsTheFramesDtAndAFixedWallClockHoldsStill) {
  Time::Reset();
  Time::SetTimeScale(0.25f);  // real time is unscaled
  Time::UseFrameClock();
  const auto start = std::chrono::system_clock::from_time_t(1767225600);  // 2026-01-01T00:00:00Z
  Time::BeginFrame(0.5f);
  Time::FixWallClock(start);
  EXPECT_EQ(Time::now(), start);
  for (int i = 0; i < 3; ++i) Time::BeginFrame(0.5f);
  // One frame before the wall clock is fixed and three after make 4 * 0.5 = 2.0. At the time scale
  // of 0.25 it would be 0.5.
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0) << "exactly dt per frame";
  EXPECT_EQ(Time::now(), start) << "the fixed wall clock does not move with the frames";
  Time::SetWallClock(nullptr);
  const auto system = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(Time::now() - system), std::chrono::seconds(5)) << "back on the system clock";
  Time::Reset();
}

TEST(TimeTest, TheLocalDateIsTheWallClocksInTheProcessTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied at once, because setenv may invalidate the pointer that getenv returned. Afterwards the
  // pointer only tells whether the variable was set.
  const std::string savedZone = saved ? saved : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  Time::Reset();
  // 3723 seconds are 1 h 2 min 3 s past midnight UTC.
  Time::SetWallClock([] { return std::chrono::system_clock::from_time_t(1767225600 + 3723); });
  const std::tm local = Time::localNow();
  // tm_year counts from 1900 and tm_yday from 0, so 126 and 0 mean the first of January 2026.
  EXPECT_EQ(local.tm_year, 126);
  EXPECT_EQ(local.tm_yday, 0);
  EXPECT_EQ(local.tm_hour, 1);
  EXPECT_EQ(local.tm_min, 2);
  EXPECT_EQ(local.tm_sec, 3);
  // POSIX zones state what to add to local time to reach UTC, so a minus sign lies east and hour 1
  // becomes 3.
  setenv("TZ", "EET-2", 1);  // two hours east, no daylight saving
  tzset();
  EXPECT_EQ(Time::localNow().tm_hour, 3);
  // TZ belongs to the whole process, so it goes back to its old state, which may be not set at
  // all.
  if (saved) setenv("TZ", savedZone.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  Time::Reset();
}

}  // namespace
}  // namespace engine
