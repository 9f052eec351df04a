/*
 * Drives the club-track component through queued host messages and direct calls on its scene
 * objects, then checks what reached the host double and what state the charts and cameras are in.
 * Time moves only when frames run, at 1/60 s each, so every wait is written as a frame count.
 * Tests that look up scene objects open the club-track scene first. The blend and double-tap tests
 * place their frame counts on either side of a time limit, so a change to those times needs new
 * counts here.
 */
#include <gtest/gtest.h>

#include "component/clubtrack/ClubTrackFixture.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/input/Touches.h"
#include "src/clubtrack/ApproachChart.h"
#include "src/clubtrack/CameraControls.h"
#include "src/clubtrack/CameraSceneControl.h"
#include "src/clubtrack/DriveChart.h"

namespace Talvik::Test {
namespace {

using GameModes::ClubTrack::ApproachChart;
using ::ClubTrackChart;
using GameModes::ClubTrack::CameraControls;
using GameModes::ClubTrack::CameraSceneControl;
using GameModes::ClubTrack::DriveChart;

// Matches the exact method name, ignores the arguments and runs over everything the double has
// recorded so far.
int CallsTo(const HostDouble& host, const std::string& method) {
  int n = 0;
  for (const auto& c : host.calls) n += c.method == method ? 1 : 0;
  return n;
}

TEST_F(ClubTrackTest, LoadPostsAfterTheSceneStartedAndStopPostsWithoutALoad) {
  engine::LogCapture capture;
  // Sent before the club-track scene is open: the message is logged on receipt, but the line that
  // prints the json must stay absent.
  Send("InitializeDriveChart", R"({"shotDispersionDetails": []})");
  Send("StopClubTrack");
  Frames(1);
  // Comparing the whole list fixes the order and also rules out a load report.
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"UnityInterfaceReady", "ClubTrackDidStop"}));
  EXPECT_TRUE(capture.Contains("Received InitializeDriveChart message."));
  EXPECT_FALSE(capture.Contains("Initialize() json = "));
  Frames(2);
  OpenClubTrack();
  // The ready call came from the scene's start, before the load was reported.
  EXPECT_EQ(CallsTo(host, "<init>"), 1);
  EXPECT_EQ(CallsTo(host, "onUnityInitialized"), 1);
  EXPECT_FALSE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "ClubTrack");
}

TEST_F(ClubTrackTest, StartThenStopInOneFrameEndsInTheLoadingScene) {
  Send("StartClubTrack");
  Send("StopClubTrack");
  // Twice the 10 frames that OpenClubTrack allows for a load, so a start that was merely delayed
  // would show up.
  Frames(20);
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"UnityInterfaceReady", "ClubTrackDidStop"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadingScene");
  EXPECT_EQ(CallsTo(host, "onUnityInitialized"), 0);
}

TEST_F(ClubTrackTest, SwitchesFocusWhenTheBlendEndsAndKeepsTheEarlierChartFocused) {
  OpenClubTrack();
  auto* control = Find<CameraSceneControl>();
  ASSERT_TRUE(control);
  DriveChart* drive = static_cast<DriveChart*>(control->DriveScene());
  auto* approach = static_cast<ApproachChart*>(control->ApproachScene());
  ClubTrackChart* chipping = control->ChippingScene();
  control->ChangeScene("CHIPPING");
  // 50 frames (0.83 s) let chipping settle before the two quick switches below.
  Frames(50);
  control->ChangeScene("APPROACH");
  Frames(12);  // 0.2 s
  // This switch comes while the wait of the previous one is still running, and each keeps its own.
  // At 43 frames after the first and 31 after the second, only approach has focus; 12 frames later
  // drive has had its 43 as well.
  control->ChangeScene("DRIVE");
  Frames(31);  // 0.72 s after the first switch
  EXPECT_TRUE(approach->IsFocused());
  EXPECT_FALSE(drive->IsFocused());
  EXPECT_FALSE(chipping->gameObject()->activeSelf());  // the chart shown before the approach chart
  Frames(12);
  EXPECT_TRUE(drive->IsFocused());
  EXPECT_TRUE(drive->gameObject()->activeSelf());
  EXPECT_FALSE(approach->gameObject()->activeSelf());
  // Hiding a chart does not take its focus: approach is inactive by now and still reports it.
  EXPECT_TRUE(approach->IsFocused());

  // The current chart again: unfocused at once, refocused after the wait, never hidden.
  control->ChangeScene("DRIVE");
  EXPECT_FALSE(drive->IsFocused());
  Frames(43);
  EXPECT_TRUE(drive->IsFocused());
  EXPECT_TRUE(drive->gameObject()->activeSelf());
}

TEST_F(ClubTrackTest, DoubleTapsCountWithinTheThresholdOnlyOnTheDriveChart) {
  OpenClubTrack();
  auto* control = Find<CameraSceneControl>();
  auto* controls = Find<CameraControls>();
  ASSERT_TRUE(control && controls);
  // The touch is held for one frame, so two starts lie one frame further apart than the argument:
  // tapAt(19) gives 20 frames, 20 / 60 = 0.333 s.
  auto tapAt = [&](int framesBefore) {
    Frames(framesBefore);
    engine::Touches::Feed(0, engine::TouchPhase::Began, {270, 600});
    Frames(1);
    engine::Touches::Feed(0, engine::TouchPhase::Ended, {270, 600});
  };
  control->ChangeScene("DRIVE");  // sets the pan target, without which no tap counts
  // Starts 20 frames (0.333 s) apart count, 22 (0.367 s) do not; every start is a new basis.
  tapAt(60);
  tapAt(19);
  EXPECT_TRUE(control->viewingTopdown());
  EXPECT_TRUE(control->DriveScene()->TopDownTarget()->gameObject()->activeSelf());
  tapAt(11);  // 0.2 s after the double tap's second start
  EXPECT_FALSE(control->viewingTopdown());
  // 22 frames after the previous start, so it does not pair up and the view stays as it was.
  tapAt(21);
  EXPECT_FALSE(control->viewingTopdown());

  control->ChangeScene("APPROACH");
  tapAt(60);
  // Only 6 frames apart, a pair that would switch the view on the drive chart.
  tapAt(5);
  EXPECT_FALSE(controls->viewingTopdown());
  EXPECT_FALSE(control->ApproachScene()->TopDownTarget()->gameObject()->activeSelf());
}

TEST_F(ClubTrackTest, ZoomStaysInItsBoundsAndEveryStepReports) {
  OpenClubTrack();
  auto* controls = Find<CameraControls>();
  auto* control = Find<CameraSceneControl>();
  std::vector<float> seen;
  controls->OnFieldOfViewChanged.Add([&](float fov) { seen.push_back(fov); });
  // Three calls give two reports: the zero step is silent, the large one stops at the bound of 80,
  // and the last one reports 80 again although nothing can move any more.
  controls->ZoomCamera(0, 2);
  controls->ZoomCamera(-100, 2);
  controls->ZoomCamera(-1, 2);
  EXPECT_EQ(seen, (std::vector<float>{80, 80}));
  EXPECT_FLOAT_EQ(control->DriveScene()->Target()->lens.fieldOfView, 80);
  // The 80 from the drive chart does not carry over: putting stands at 60 and zooming is off
  // there.
  control->ChangeScene("PUTTING");
  EXPECT_FLOAT_EQ(control->PuttingScene()->Target()->lens.fieldOfView, 60);
  EXPECT_FALSE(control->CanZoom());
}

}  // namespace
}  // namespace Talvik::Test
