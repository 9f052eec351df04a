// Camera projection of points behind the camera, a renderer's widened culling box and the
// frame-timing recorder with its worst-tenth removal.
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "src/shared/util/CameraUtil.h"
#include "src/shared/util/ExpandFrustumCullingBounds.h"
#include "src/shared/util/FrameTimingCapture.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;

// Starts the runtime on an empty scene with a known screen size and the log fully open. The log
// level and the timing source are static, so both are put back after each test.
class RuntimeUtilitiesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The scene must be registered before Start asks for it by name.
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start("Empty"));
    // A width of 200 puts the middle of the screen at x = 100, which the projection test uses to
    // tell right from left.
    engine::Screen::SetSize(200, 100, 0);
    level = Shared::TLog::ActiveLevel();
    // At a lower level some of the messages expected below would be filtered out before the
    // capture sees them.
    Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Verbose);
  }
  void TearDown() override {
    Shared::TLog::SetActiveLevel(level);
    // One test installs a lambda that refers to its own local counter; left in place, it would be
    // called after that variable is gone.
    Shared::FrameTimingCapture::SetTimingSource({});
    ComponentTest::TearDown();
  }
  Shared::LoggingLevel level{};
};

TEST_F(RuntimeUtilitiesTest, PointsBehindTheCameraProjectJustInFrontOfItsPlane) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // In front: the plain projection.
  const Vector3 ahead(3, 1, 20);
  const Vector3 s = camera->WorldToScreenPoint(ahead);
  EXPECT_EQ(Shared::CameraUtil::WorldToScreenPointProjected(*camera, ahead), engine::Vector2(s.x, s.y));
  // 10 m behind, 2 m right: moved 0.1 m in front, so it stays on the right.
  const engine::Vector2 behind = Shared::CameraUtil::WorldToScreenPointProjected(*camera, {2, 0, -10});
  const Vector3 moved = camera->WorldToScreenPoint({2, 0, 0.1f});
  EXPECT_NEAR(behind.x, moved.x, 1e-2f);
  EXPECT_NEAR(behind.y, moved.y, 1e-2f);
  // Above 100 is the right half. A plain perspective divide by a negative depth would mirror the
  // point to the left.
  EXPECT_GT(behind.x, 100.0f);
}

TEST_F(RuntimeUtilitiesTest, CullingBoxWidensOnceOnTheFirstFrame) {
  auto* go = engine::GameObject::Create("Grass");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetBounds(engine::Bounds({1, 2, 3}, {2, 2, 2}));
  auto* widen = go->AddComponent<Shared::ExpandFrustumCullingBounds>();
  widen->_meshRenderer = renderer;
  widen->_expansion = {4, 0, 2};
  widen->_offset = {0, 1, 0};
  // Three frames show that the change is applied once: the x size is 2 + 4 = 6, where widening in
  // each frame would give 2 + 3 * 4 = 14. Likewise the centre's y moves by one offset, from 2 to
  // 3.
  Frames(3);
  EXPECT_EQ(renderer->bounds().center, Vector3(1, 3, 3));
  EXPECT_EQ(renderer->bounds().size(), Vector3(6, 2, 4));
}

TEST_F(RuntimeUtilitiesTest, RecordsAfterHalfASecondAndDropsTheWorstTenth) {
  double next = 0;
  Shared::FrameTimingCapture::SetTimingSource([&] {
    Shared::FrameTiming t;
    // Times rise 1, 2, 3 and so on, so the largest are the latest and the counter also tells how
    // often the source was read.
    t.cpuFrameTime = ++next;
    return std::optional<Shared::FrameTiming>(t);
  });
  auto* capture = engine::GameObject::Create("Timings")->AddComponent<Shared::FrameTimingCapture>();
  engine::LogCapture log;
  // Stopping without a start gives null and a message, not an empty list.
  EXPECT_EQ(capture->StopRecording(false), nullptr);
  EXPECT_TRUE(log.Contains("Recording is not running. This might happen enabling AP during the hole intro."));

  capture->StartRecording();
  EXPECT_TRUE(capture->IsRecording());
  capture->StartRecording();
  EXPECT_TRUE(log.Contains("Recording is already running"));
  // 24 frames of 0.02 s make 0.48 s.
  Frames(24, 0.02f);  // still inside the half second of waiting
  const int waited = static_cast<int>(next);
  // The source must not even be read while the recorder waits.
  EXPECT_EQ(waited, 0);
  Frames(26, 0.02f);
  const auto* timings = capture->StopRecording(true);
  ASSERT_NE(timings, nullptr);
  ASSERT_GE(next, 10);
  const std::size_t recorded = static_cast<std::size_t>(next);
  // Integer division rounds down: with 25 samples, 25 / 10 = 2 are removed, 23 stay and the last
  // one left is 23.
  const std::size_t removed = recorded / 10;
  EXPECT_EQ(timings->size(), recorded - removed);
  // The largest times went; the order of the rest is kept.
  EXPECT_EQ(timings->back().cpuFrameTime, static_cast<double>(recorded - removed));
  EXPECT_EQ(timings->front().cpuFrameTime, 1.0);

  capture->RemoveWorst10Percent();
  EXPECT_FALSE(capture->IsRecording());
}

TEST_F(RuntimeUtilitiesTest, WithoutASourceTheEnginesFrameTimingsAreRecorded) {
  auto* capture = engine::GameObject::Create("Timings")->AddComponent<Shared::FrameTimingCapture>();
  capture->StartRecording();
  // 40 frames make 0.8 s, which leaves about 0.3 s after the wait, or some 15 samples.
  Frames(40, 0.02f);
  const auto* timings = capture->StopRecording(false);
  ASSERT_NE(timings, nullptr);
  EXPECT_GE(timings->size(), 10u);
  for (const auto& t : *timings) EXPECT_GT(t.cpuFrameTime, 0.0);
  EXPECT_GT(capture->GetRecordingDuration(), 0.0f);
}

TEST_F(RuntimeUtilitiesTest, FewerThanTenSamplesRemoveNothing) {
  auto* capture = engine::GameObject::Create("Timings")->AddComponent<Shared::FrameTimingCapture>();
  engine::LogCapture log;
  capture->RemoveWorst10Percent();
  EXPECT_TRUE(log.ContainsSubstring("No recorded timings to remove."));
  capture->StartRecording();
  // 30 frames make 0.6 s, so only about five samples follow the half second of waiting. A tenth of
  // that rounds down to zero.
  Frames(30, 0.02f);
  const auto* timings = capture->StopRecording(true);
  ASSERT_NE(timings, nullptr);
  EXPECT_LT(timings->size(), 10u);
  EXPECT_TRUE(log.ContainsSubstring("Recorded timings contain fewer than 10 samples; nothing removed."));
}

}  // namespace
}  // namespace Talvik::Test
