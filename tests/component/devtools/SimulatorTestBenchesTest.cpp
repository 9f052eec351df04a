/*
 * Exercises the driving and putting benches and the stop-point checks through the same keys and
 * frames a user would cause. The fixture provides a playback provider and helpers that feed keys,
 * and builds benches with a spawn point, a target and a ball. Key presses lead to a batch of drawn
 * paths, to one simulated shot played on the ball, or to the checks; other tests call
 * UpdateParameters directly to see how aim, start position and speed are derived. Keyboard and
 * debug lines are shared state, cleared around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Debug.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/devtools/EndPointUnitTests.h"
#include "src/devtools/SimulatorTestBenches.h"

namespace Talvik::Test {
namespace {

using namespace Features::ShotSim::Test;
using engine::GameObject;
using engine::KeyCode;

class SimulatorBenchTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    engine::Keyboard::Clear();
    playbacks = GameObject::Create("Playbacks")->AddComponent<SimPlaybackEngineProvider>();
  }
  void TearDown() override {
    engine::Debug::ClearLines();
    engine::Keyboard::Clear();
    SimTest::TearDown();
  }

  // The keys fed reach the next frame, as the component's input phase hands them on.
  static void KeyFrame(KeyCode key, bool down) {
    engine::Keyboard::Feed(key, down);
    engine::InputSystem::BeginFrame();
    Frames(1);
  }
  // Takes two frames, one down and one up, so that the next press of the same key is again a
  // change from up to down.
  static void Press(KeyCode key) {
    KeyFrame(key, true);
    KeyFrame(key, false);
  }

  // Works for both bench types because they share these field names. The object is inactive while
  // they are filled, so activation finds its transforms in place. The ball starts at the spawn
  // point.
  template <class Bench>
  Bench* MakeBench(Vector3 spawn, Vector3 target) {
    GameObject* go = GameObject::Create("Bench");
    go->SetActive(false);
    auto* bench = go->AddComponent<Bench>();
    bench->_spawnPoint = GameObject::Create("Spawn")->transform();
    bench->_spawnPoint->SetPosition(spawn);
    bench->_target = GameObject::Create("Target")->transform();
    bench->_target->SetPosition(target);
    bench->_ball = GameObject::Create("Ball")->transform();
    bench->_ball->SetPosition(spawn);
    go->SetActive(true);
    return bench;
  }

  DrivingTestController* DriveBench() {
    auto* bench = MakeBench<DrivingTestController>(Vector3(0, 0, 0), Vector3(30, 0, 150));
    auto& launch = *bench->_launchParameters;
    launch.BallSpeed_mps = 55;
    launch.ElevationAngle_deg = 13;
    launch.SpinRate_rpm = 3000;
    launch.SpinAxis_deg = 0;
    launch.RelativeHeading_deg = 0;
    return bench;
  }

  SimPlaybackEngineProvider* playbacks = nullptr;
};

// A table where every cell holds `speed` (or none).
std::shared_ptr<DriveShotEstimateDataSO> DriveTable(std::optional<float> speed) {
  // Two steps per axis are enough because all cells are equal: a lookup inside the ranges gives
  // the same speed wherever the bench aims, or none if the cells are empty.
  auto table = std::make_shared<DriveShotEstimateDataSO>();
  table->SpinRange = 6000;
  table->ElevationRange = 40;
  table->DistanceRange = 300;
  table->SpinSteps = table->ElevationSteps = table->DistanceSteps = 2;
  table->SpinElevationDistanceToSpeedData.assign(2, std::vector<std::vector<std::optional<float>>>(
                                                       2, std::vector<std::optional<float>>(2, speed)));
  return table;
}

TEST_F(SimulatorBenchTest, TheBatchFansTheHeadingsAndLeavesTheParametersAsTheyStand) {
  FlatGround("Fairway");
  auto* bench = DriveBench();
  bench->_launchParameters->Position_m = Vector3(1, 2, 3);  // not the spawn point: no update first
  bench->_launchParameters->TargetHeading_deg = 7;
  bench->_simCount = 4;
  const auto batch = bench->BatchConditions();
  ASSERT_EQ(batch.size(), 4u);
  // The fan starts at -45 degrees and steps by 90 / 4 = 22.5, so four shots end at 22.5 and never
  // reach +45.
  const float expected[] = {-45, -22.5f, 0, 22.5f};
  for (std::size_t i = 0; i < batch.size(); ++i) {
    EXPECT_FLOAT_EQ(batch[i]->HitData()->TargetHeading_deg, expected[i]) << i;
    EXPECT_EQ(batch[i]->HitData()->Position_m, Vector3(1, 2, 3));
  }
  // The entries have their own headings; writing them through the bench's shared parameters would
  // have changed this 7.
  EXPECT_EQ(bench->_launchParameters->TargetHeading_deg, 7);
  bench->_simCount = 2.5f;  // b below the count: 0, 1, 2
  EXPECT_EQ(bench->BatchConditions().size(), 3u);
}

TEST_F(SimulatorBenchTest, KeyOneRunsTheBatchToFirstImpactAndDrawsItForFiveSeconds) {
  FlatGround("Fairway");
  auto* bench = DriveBench();
  bench->_simCount = 3;
  // Building the batch does not move the start to the spawn point, so the test does it first.
  bench->UpdateParameters();
  engine::LogCapture log;
  Press(KeyCode::Alpha1);
  const auto infos = log.Texts(engine::LogType::Info);
  ASSERT_GE(infos.size(), 2u);
  EXPECT_EQ(infos[0], "Running Sims");
  EXPECT_TRUE(std::regex_match(infos[1], std::regex("Sim time: [0-9]+ms"))) << infos[1];
  ASSERT_FALSE(engine::Debug::lines().empty());
  const float now = engine::Time::time();
  // The tolerance covers the time between drawing the lines and reading the clock.
  for (const auto& line : engine::Debug::lines()) EXPECT_NEAR(line.expires - now, 5.0f, 0.05f);
  // Each path stops at its first touch of the ground, well short of a full drive's roll.
  float far = 0;
  for (const auto& line : engine::Debug::lines()) far = std::max(far, line.end.magnitude());
  EXPECT_GT(far, 60);
  EXPECT_LT(far, 200);
  // The batch only draws its paths; nothing may start moving on the ball.
  EXPECT_FALSE(playbacks->AreAnyPlaybacksActive());
}

TEST_F(SimulatorBenchTest, SpaceSimulatesOneDriveFromTheSpawnPointAndPlaysItOnTheBall) {
  FlatGround("Fairway");
  auto* bench = DriveBench();
  engine::LogCapture log;
  Press(KeyCode::Space);
  EXPECT_TRUE(log.Contains("Running Single Sim"));
  ASSERT_TRUE(playbacks->AreAnyPlaybacksActive());
  ASSERT_TRUE(playbacks->CurrentPlayback());
  EXPECT_EQ(playbacks->CurrentPlayback()->Ball(), bench->_ball.get());
  const auto& first = playbacks->CurrentPlayback()->Sim()->Snapshots.front();
  EXPECT_NEAR(first.Position.y, BallInfo::TypicalBall()->Radius, 1e-4f);
  // The test never calls UpdateParameters here, so a matching heading shows that the Space key
  // refreshed the aim before simulating.
  EXPECT_FLOAT_EQ(bench->_launchParameters->TargetHeading_deg,
                  ShotSimUtility::GetTargetHeading(bench->_launchParameters->Position_m, bench->_target->position()));
}

TEST_F(SimulatorBenchTest, TheLiveTrailPausesWhilePlaybacksRun) {
  FlatGround("Fairway");
  auto* bench = DriveBench();
  bench->_liveUpdateShotTrail = true;
  Frames(1);
  ASSERT_TRUE(bench->_previewSimResults);
  EXPECT_FALSE(engine::Debug::lines().empty());
  // Switched off before the shot, so the trail cannot run in the frames of the key press itself.
  bench->_liveUpdateShotTrail = false;
  Press(KeyCode::Space);
  ASSERT_TRUE(playbacks->AreAnyPlaybacksActive());
  // Emptying the result makes a new preview visible: it would be filled again if the trail ran
  // during the playback.
  bench->_previewSimResults = nullptr;
  bench->_liveUpdateShotTrail = true;
  Frames(1);
  EXPECT_FALSE(bench->_previewSimResults);
}

TEST_F(SimulatorBenchTest, TheDriveSpeedComesFromTheTableOnlyWhenItHasAValue) {
  auto* bench = DriveBench();
  bench->_adjustSpeedForTarget = true;
  bench->_shotEstimateData = DriveTable(std::nullopt);
  bench->UpdateParameters();
  EXPECT_EQ(bench->_launchParameters->BallSpeed_mps, 55);  // kept
  // The start is lifted by one ball radius above the spawn point, so the ball rests on the ground
  // and not half inside it.
  EXPECT_EQ(bench->_launchParameters->Position_m, Vector3(0, BallInfo::TypicalBall()->Radius, 0));
  bench->_shotEstimateData = DriveTable(42.0f);
  bench->UpdateParameters();
  EXPECT_FLOAT_EQ(bench->_launchParameters->BallSpeed_mps, 42);
}

TEST_F(SimulatorBenchTest, ThePuttBenchAimsBySignedAngleAndUsesItsOwnBall) {
  FlatGround("Green");
  auto* bench = MakeBench<PuttingTestController>(Vector3(0, 0, 0), Vector3(-4, 0, 4));
  EXPECT_FLOAT_EQ(bench->BallData->Mass, 0.045926f);
  EXPECT_FLOAT_EQ(bench->BallData->Radius, 0.021336f);
  auto& putt = *bench->_puttParameters;
  putt.BallSpeed_mps = 1.5f;
  putt.ElevationAngle_deg = 0;
  putt.RelativeHeading_deg = 0;
  bench->_adjustSpeedForTarget = true;
  bench->_shotEstimateData = std::make_shared<PuttShotEstimateDataSO>();  // no records: no value
  bench->UpdateParameters();
  // The target lies equally far left and ahead, which is 45 degrees; the sign carries the side,
  // and an unsigned angle would aim to the right.
  EXPECT_FLOAT_EQ(putt.TargetHeading_deg, -45);  // to the left of forward
  EXPECT_EQ(putt.BallSpeed_mps, 1.5f);
  EXPECT_EQ(putt.Position_m, Vector3(0, 0.021336f, 0));

  auto table = std::make_shared<PuttShotEstimateDataSO>();
  // Each record is a speed followed by its distance. The target is about 5.66 m away, so the speed
  // is 1 + 2 * 4.66 / 8, roughly 2.16.
  table->DistanceToSpeedData = {{1, 1}, {3, 9}};
  bench->_shotEstimateData = table;
  bench->UpdateParameters();
  const float distance = Vector3::Distance(putt.Position_m, bench->_target->position());
  EXPECT_NEAR(putt.BallSpeed_mps, 1 + 2 * (distance - 1) / 8, 1e-4f);

  Press(KeyCode::Space);
  ASSERT_TRUE(playbacks->CurrentPlayback());
  // Compares the shared object itself, so a different ball with equal numbers would not pass.
  EXPECT_EQ(playbacks->CurrentPlayback()->Sim()->ShotConditions->BallData, bench->BallData);
}

TEST_F(SimulatorBenchTest, SpaceRunsEveryStopPointCheckOneAFrame) {
  FlatGround("Fairway");
  // The expected stop position is left at the origin, far behind where a 40 m/s drive ends, so the
  // outcome is known to be FAIL without knowing the exact distance.
  auto make = [](const char* name) {
    auto* check = GameObject::Create(name)->AddComponent<DriveEndPointUnitTest>();
    check->_startPosition = GameObject::Create("Start")->transform();
    check->_startPosition->SetPosition({0, Constants::TypicalBallRadius, 0});
    check->_expectedStopPosition = GameObject::Create("Expected")->transform();
    check->_indicatorLabel = GameObject::Create("Indicator")->AddComponent<engine::TextMesh>();
    auto& launch = *check->_launchParameters;
    launch.BallSpeed_mps = 40;
    launch.ElevationAngle_deg = 14;
    launch.SpinRate_rpm = 3000;
    launch.SpinAxis_deg = 0;
    launch.RelativeHeading_deg = 0;
    return check;
  };
  DriveEndPointUnitTest* checks[] = {make("A"), make("B")};
  GameObject::Create("Controller")->AddComponent<DistanceUnitTestController>();
  KeyFrame(KeyCode::Space, true);
  int done = 0;
  // Counts finished labels instead of naming a check, so the test does not depend on which one
  // runs first.
  for (auto* check : checks) done += check->_indicatorLabel->text().empty() ? 0 : 1;
  EXPECT_EQ(done, 1);
  // The second check runs in the release frame, so one press is enough to work through them.
  KeyFrame(KeyCode::Space, false);
  for (auto* check : checks) EXPECT_EQ(check->_indicatorLabel->text(), "\nFAIL");  // expected at the origin
}

}  // namespace
}  // namespace Talvik::Test
