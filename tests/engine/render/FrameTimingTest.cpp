/*
 * Drives the frame timer with a hand-set clock: the first capture only opens a frame, and each
 * later one closes the frame before it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/FrameTimingManager.h"

namespace engine::test {
namespace {

TEST(FrameTimingTest, EachCaptureClosesTheFrameBeforeNewestFirst) {
  FrameTimingManager::Reset();
  double now = 10.0;
  Time::SetClock([&] { return now; });
  FrameTiming out[4];
  EXPECT_EQ(FrameTimingManager::GetLatestTimings(out), 0u);
  FrameTimingManager::CaptureFrameTimings();  // opens the first frame
  EXPECT_EQ(FrameTimingManager::GetLatestTimings(out), 0u);
  now = 10.016;
  FrameTimingManager::CaptureFrameTimings();
  now = 10.050;
  FrameTimingManager::CaptureFrameTimings();
  ASSERT_EQ(FrameTimingManager::GetLatestTimings(out), 2u);
  // 10.050 - 10.016 is 34 ms, and 10.016 - 10.000 is 16 ms.
  EXPECT_NEAR(out[0].cpuFrameTime, 34.0, 1e-6);
  EXPECT_NEAR(out[1].cpuFrameTime, 16.0, 1e-6);
  EXPECT_EQ(out[0].gpuFrameTime, 0.0);  // the null device measures none
  EXPECT_EQ(FrameTimingManager::GetLatestTimings(std::span<FrameTiming>(out, 1)), 1u);
  // The clock refers to the local variable now, so it must not stay installed after the test.
  Time::Reset();
  FrameTimingManager::Reset();
}

}  // namespace
}  // namespace engine::test
