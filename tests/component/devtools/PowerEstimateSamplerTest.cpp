/*
 * Checks how the sampler turns measured carries into speed tables and how a run writes those
 * tables to disk. The resampling tests call the static function directly with small curves. The
 * fixture tests use tiny grids on flat ground, start a run through the button handlers and step
 * frames until it ends, then read the stored file back and compare it with the table in memory.
 * Settings that cannot form a grid must be refused before anything is written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonExactReader.h"
#include "engine/render/Debug.h"
#include "fixtures/TempDir.h"
#include "src/devtools/PowerEstimateSampler.h"

namespace Talvik::Test {
namespace {

using Features::ShotSim::Test::PowerEstimateSampler;
using Pairs = std::vector<std::pair<float, float>>;

TEST(PowerEstimateResampleTest, SamplesEvenlySpacedDistancesBelowTheMaximum) {
  // Speed 10 carries 40 m, 20 carries 90 m, 30 carries 160 m.
  const Pairs curve{{0, 0}, {10, 40}, {20, 90}, {30, 160}};
  // Five samples up to 200 m lie 200 / 4 = 50 m apart. Each pair holds speed first, then distance.
  // The 100 m sample falls 10 m into the 70 m span from 90 to 160, hence 20 + 10 * 10 / 70.
  const auto samples = PowerEstimateSampler::NormalizeDistanceData(curve, 5, 200);
  ASSERT_EQ(samples.size(), 5u);
  ASSERT_TRUE(samples[0] && samples[1] && samples[2] && samples[3]);
  EXPECT_FLOAT_EQ(samples[0]->first, 0);
  EXPECT_FLOAT_EQ(samples[1]->first, 12);  // 50 m: a fifth of the way from 40 to 90
  EXPECT_FLOAT_EQ(samples[1]->second, 50);
  EXPECT_FLOAT_EQ(samples[2]->first, 20 + 10 * 10.0f / 70);
  EXPECT_FLOAT_EQ(samples[3]->first, 20 + 10 * 60.0f / 70);
  EXPECT_FALSE(samples[4]) << "the cell at the maximum distance stays empty";

  // Equal carries: the first of them stays the lower pair, the next longer one closes the span.
  const auto level = PowerEstimateSampler::NormalizeDistanceData({{0, 0}, {10, 40}, {15, 40}, {20, 80}}, 5, 100);
  // Samples are 25 m apart. 50 m lies between (10, 40) and (20, 80), giving 10 + 10 * 10 / 40 =
  // 12.5; using (15, 40) as the lower pair would give 16.25 instead.
  ASSERT_TRUE(level[1] && level[2] && level[3]);
  EXPECT_FLOAT_EQ(level[1]->first, 6.25f);
  EXPECT_FLOAT_EQ(level[2]->first, 12.5f);
  EXPECT_FLOAT_EQ(level[3]->first, 18.75f);
  // Beyond the longest carry: empty. Fewer than two pairs: all empty.
  const auto far = PowerEstimateSampler::NormalizeDistanceData(curve, 5, 400);
  // The spacing is now 100 m, so the second sample is inside the curve and the third, at 200 m, is
  // past its longest carry of 160 m.
  EXPECT_TRUE(far[1]);
  EXPECT_FALSE(far[2]);
  for (const auto& sample : PowerEstimateSampler::NormalizeDistanceData({{10, 40}}, 3, 100)) EXPECT_FALSE(sample);
}

class PowerEstimateSamplerTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Runs write their tables through the data folder, so it is pointed at a temporary directory
    // before the sampler exists.
    engine::DataFolder::SetRoot(data.Path());
    FlatGround("Fairway");
    sampler = engine::GameObject::Create("Sampler")->AddComponent<PowerEstimateSampler>();
    // The last index on an axis stands for its full range: spin index 1 is 3000, elevation index 1
    // is 20, and distance index 1 is 150 / 3 = 50 m. Small step counts keep a run within a few
    // frames.
    auto& drive = *sampler->_driveEstimateData;
    drive.SpinRange = 3000;
    drive.SpinSteps = 2;
    drive.ElevationRange = 20;
    drive.ElevationSteps = 2;
    drive.SpeedRange = 60;
    drive.SpeedSteps = 4;
    drive.DistanceRange = 150;
    drive.DistanceSteps = 4;
    sampler->_puttEstimateData->SpeedRange = 4;
    sampler->_puttEstimateData->SpeedSteps = 3;
  }
  void TearDown() override {
    engine::Debug::ClearLines();
    SimTest::TearDown();
  }
  fixtures::TempDir data;
  PowerEstimateSampler* sampler = nullptr;
};

TEST_F(PowerEstimateSamplerTest, RangesOfZeroAndSingleStepsAreRefusedAndNothingIsWritten) {
  // Lambdas without captures convert to this plain function pointer; the text names the case when
  // an expectation fails.
  struct Case {
    const char* what;
    void (*spoil)(Features::ShotSim::DriveShotEstimateDataSO&);
  } cases[] = {
      {"speed range 0 (used to hang)", [](auto& t) { t.SpeedRange = 0; }},
      {"one speed step", [](auto& t) { t.SpeedSteps = 1; }},
      {"one spin step", [](auto& t) { t.SpinSteps = 1; }},
      {"no elevation steps", [](auto& t) { t.ElevationSteps = 0; }},
      {"one distance step", [](auto& t) { t.DistanceSteps = 1; }},
      {"negative distance range", [](auto& t) { t.DistanceRange = -150; }},
      {"NaN spin range", [](auto& t) { t.SpinRange = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const auto& c : cases) {
    // Each case spoils one field of a valid table, and the copy is put back at the end of the
    // loop, so an error can only come from that field.
    auto good = *sampler->_driveEstimateData;
    c.spoil(*sampler->_driveEstimateData);
    // Created anew in each pass, so the count of exactly one error covers this case alone.
    engine::LogCapture log;
    sampler->OnUpdateDriveSpeedMapButtonClicked();
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u) << c.what;
    EXPECT_FALSE(sampler->IsRunning()) << c.what;
    *sampler->_driveEstimateData = good;
  }
  sampler->_puttEstimateData->SpeedSteps = 1;
  engine::LogCapture log;
  sampler->OnUpdatePuttSpeedMapButtonClicked();
  EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  // Checked after the drive cases and the putt case, so no refused run may leave even a partial
  // file.
  EXPECT_TRUE(engine::DataFolder::ListFiles().empty());
}

TEST_F(PowerEstimateSamplerTest, ARunFillsTheTablesAndWritesThemAsSettingsFiles) {
  engine::LogCapture log;
  sampler->OnUpdateDriveSpeedMapButtonClicked();
  // A run spreads over several frames. The limit of 20 keeps a run that never ends from hanging
  // the test; the assertion after the loop reports it instead.
  for (int i = 0; i < 20 && sampler->IsRunning(); ++i) Frames(1);
  ASSERT_FALSE(sampler->IsRunning());
  EXPECT_TRUE(log.Contains("Done"));
  // The grid is indexed by spin, then elevation, then distance.
  const auto& grid = sampler->_driveEstimateData->SpinElevationDistanceToSpeedData;
  ASSERT_EQ(grid.size(), 2u);
  ASSERT_EQ(grid[1].size(), 2u);
  ASSERT_EQ(grid[1][1].size(), 4u);
  // 20 degrees with 3000 rpm carries 50 m with some speed below 60 m/s.
  ASSERT_TRUE(grid[1][1][1]);
  EXPECT_GT(*grid[1][1][1], 0);
  EXPECT_LT(*grid[1][1][1], 60);
  auto stored = engine::JsonExactReader::Read<Features::ShotSim::DriveShotEstimateDataSO>(
      engine::DataFolder::ReadAllText(PowerEstimateSampler::DriveFileName));
  ASSERT_TRUE(stored);
  // The test calls this by hand after reading, before it looks at the restored grid or asks for an
  // estimate.
  stored->OnAfterDeserialize();
  EXPECT_EQ(stored->SpinElevationDistanceToSpeedData, grid);
  EXPECT_EQ(stored->EstimateRequiredSpeed(3000, 20, 50), sampler->_driveEstimateData->EstimateRequiredSpeed(3000, 20, 50));

  sampler->OnUpdatePuttSpeedMapButtonClicked();
  for (int i = 0; i < 10 && sampler->IsRunning(); ++i) Frames(1);
  EXPECT_TRUE(log.Contains("Estimation Complete"));
  const auto& putts = sampler->_puttEstimateData->DistanceToSpeedData;
  // Three steps over a range of 4 give the speeds 0, 2 and 4, so the last record holds the full
  // range.
  ASSERT_EQ(putts.size(), 3u);
  EXPECT_FLOAT_EQ(putts[2].Speed, 4);
  EXPECT_GT(putts[2].Distance, putts[1].Distance);
  EXPECT_TRUE(engine::DataFolder::Exists(PowerEstimateSampler::PuttFileName));
}

}  // namespace
}  // namespace Talvik::Test
