/*
 * Checks how long debug lines stay in the list and that the lines of a frame share one draw. Lines
 * are added, Runtime::Frame advances game time and renders, and the recorded passes of the null
 * device are then searched for the debug-line mesh and shader.
 */
#include <gtest/gtest.h>

#include "engine/render/Debug.h"
#include "engine/render/RenderFixture.h"

namespace engine::test {
namespace {

class DebugLinesTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Debug::ClearLines();
    RenderPipeline::Install();
    MakeCamera();
  }
  void TearDown() override {
    Debug::ClearLines();
    RenderTest::TearDown();
  }
  // The debug-line draws of the last frame's passes.
  int LineDraws() const {
    int n = 0;
    for (const auto& pass : null->passes)
      for (const auto& d : pass.draws) n += d.mesh == "DebugLines" && d.shader == "Hidden/DebugLines";
    return n;
  }
};

TEST_F(DebugLinesTest, LinesLiveTheirDurationOfGameTimeAndAreDrawnAsOneDraw) {
  Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));        // this frame only
  Debug::DrawRay({0, 0, 0}, {0, 2, 0}, Color(0, 1, 0, 1), 0.5f);   // half a second
  Runtime::Frame(0.1f);
  EXPECT_EQ(LineDraws(), 1);
  ASSERT_EQ(Debug::lines().size(), 1u);
  EXPECT_EQ(Debug::lines()[0].end, Vector3(0, 2, 0));
  // The ray has lived 0.1 + 0.3 = 0.4 s of its 0.5; the next frame brings it to 0.7 and ends it.
  Runtime::Frame(0.3f);
  EXPECT_EQ(LineDraws(), 1);
  Runtime::Frame(0.3f);
  EXPECT_EQ(LineDraws(), 0);
  EXPECT_TRUE(Debug::lines().empty());
}

TEST_F(DebugLinesTest, GameSpeedStretchesTheirRealLifeAndBadPointsAreDropped) {
  Time::SetTimeScale(4);
  Debug::DrawLine({0, 0, 0}, {1, 1, 1}, Color(1, 1, 1, 1), 1.0f);
  Debug::DrawLine({0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0});
  Runtime::Frame(0.2f);  // 0.8 s of game time
  EXPECT_EQ(Debug::lines().size(), 1u);
  // Another 0.1 * 4 makes 1.2 s of game time, past the duration of 1, though only 0.3 s went by
  // unscaled.
  Runtime::Frame(0.1f);
  EXPECT_TRUE(Debug::lines().empty());
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine::test
