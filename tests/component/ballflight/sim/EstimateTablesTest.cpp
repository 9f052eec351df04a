/*
 * Tests two lookup tables that turn a wanted distance into the ball speed needed for it. The drive
 * table blends over spin, launch angle and carry, the putt table over distance alone. Both clamp
 * requests beyond their ends and give an empty optional when they hold nothing to blend. The drive
 * tests mostly start from one small grid with predictable speeds, then remove cells, spoil the
 * axes, or send the table through JSON, where the nested table travels as a flat list of indexed
 * cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonWriter.h"
#include "src/ballflight/sim/DriveShotEstimateDataSO.h"
#include "src/ballflight/sim/PuttShotEstimateDataSO.h"

namespace Talvik::Test {
namespace {

using Features::ShotSim::DriveShotEstimateDataSO;
using Features::ShotSim::PuttShotEstimateDataSO;
using Features::ShotSim::SpeedDistanceRecord;
using Cell = std::optional<float>;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Two spins (0, 6000 rpm), two launch angles (0, 20 deg), three carries (0, 100, 200 m); the
// speed of a cell is 10 + spin/1000 + elevation + carry/10, so blends are easy to predict.
DriveShotEstimateDataSO Grid() {
  DriveShotEstimateDataSO data;
  data.SpinRange = 6000.0f;
  data.ElevationRange = 20.0f;
  data.DistanceRange = 200.0f;
  data.SpinSteps = 2;
  data.ElevationSteps = 2;
  data.DistanceSteps = 3;
  // The nesting order is spin, elevation, distance, and its sizes have to match the three step
  // counts set above. The lookup scales a request by range and steps, so carry cells sit 100 m
  // apart: 200 m over 3 - 1 intervals.
  data.SpinElevationDistanceToSpeedData.assign(2, std::vector<std::vector<Cell>>(2, std::vector<Cell>(3)));
  for (int s = 0; s < 2; ++s)
    for (int e = 0; e < 2; ++e)
      for (int d = 0; d < 3; ++d)
        data.SpinElevationDistanceToSpeedData[s][e][d] = 10.0f + 6.0f * s + 20.0f * e + 10.0f * d;
  return data;
}

TEST(DriveShotEstimateTest, LooksUpGridValuesBlendsAndClamps) {
  const DriveShotEstimateDataSO data = Grid();
  struct Case {
    float spin, elevation, distance;
    float speed;
  };
  // For the halfway case the index fractions are all 0.5, so the speed is 10 + 3 + 10 + 5 = 28.
  // For 5 degrees and 150 m they are 0.25 and 1.5, giving 10 + 5 + 15 = 30.
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 10.0f},           {6000.0f, 20.0f, 200.0f, 56.0f},  // top cell of every axis
      {6000.0f, 0.0f, 100.0f, 26.0f},      {3000.0f, 10.0f, 50.0f, 28.0f},   // halfway on every axis
      {1500.0f, 0.0f, 0.0f, 11.5f},        {0.0f, 5.0f, 150.0f, 30.0f},
      {-500.0f, -3.0f, -40.0f, 10.0f},     {1e9f, 90.0f, 999.0f, 56.0f},     // clamped to the end cells
  };
  for (const Case& c : cases) {
    const Cell speed = data.EstimateRequiredSpeed(c.spin, c.elevation, c.distance);
    ASSERT_TRUE(speed) << c.spin << " " << c.elevation << " " << c.distance;
    EXPECT_NEAR(*speed, c.speed, 1e-4f) << c.spin << " " << c.elevation << " " << c.distance;
  }
}

TEST(DriveShotEstimateTest, MissingCellsGiveWayToTheirPartners) {
  DriveShotEstimateDataSO data = Grid();
  auto& t = data.SpinElevationDistanceToSpeedData;
  // This is the cell for 6000 rpm, 0 degrees and 100 m. Its partner at 0 rpm holds 10 + 10 = 20,
  // which is the answer expected halfway between them. Counting the gap as zero would give 10, and
  // the full grid would give 23.
  t[1][0][1].reset();
  // Between a present and a missing cell the present one comes back unchanged.
  EXPECT_NEAR(*data.EstimateRequiredSpeed(3000.0f, 0.0f, 100.0f), 20.0f, 1e-5f);
  for (auto& plane : t)
    for (auto& row : plane)
      for (auto& cell : row) cell.reset();
  // With no cell left on either side of any blend, the emptiness has to reach the caller instead
  // of turning into a speed of 0.
  EXPECT_FALSE(data.EstimateRequiredSpeed(3000.0f, 10.0f, 50.0f));
  EXPECT_FALSE(DriveShotEstimateDataSO().EstimateRequiredSpeed(1.0f, 1.0f, 1.0f));

  // The last argument is the weight of the second value: 2 + (4 - 2) * 0.25 = 2.5. Once one side
  // is missing the weight no longer matters.
  EXPECT_EQ(DriveShotEstimateDataSO::Interpolate(2.0f, 4.0f, 0.25f), Cell(2.5f));
  EXPECT_EQ(DriveShotEstimateDataSO::Interpolate(std::nullopt, 4.0f, 0.25f), Cell(4.0f));
  EXPECT_EQ(DriveShotEstimateDataSO::Interpolate(2.0f, std::nullopt, 0.9f), Cell(2.0f));
  EXPECT_EQ(DriveShotEstimateDataSO::Interpolate(std::nullopt, std::nullopt, 0.5f), std::nullopt);
}

// Axes of one cell, empty ranges and values that are no number read the first cell instead of
// dividing by zero.
TEST(DriveShotEstimateTest, DegenerateAxesReadTheFirstCell) {
  DriveShotEstimateDataSO data;
  data.SpinSteps = 1;
  data.ElevationSteps = 1;
  data.DistanceSteps = 1;
  data.SpinRange = 0.0f;
  data.ElevationRange = 0.0f;
  data.DistanceRange = 0.0f;
  data.SpinElevationDistanceToSpeedData.assign(1, std::vector<std::vector<Cell>>(1, std::vector<Cell>{42.0f}));
  EXPECT_EQ(data.EstimateRequiredSpeed(2500.0f, 12.0f, 180.0f), Cell(42.0f));
  EXPECT_EQ(data.EstimateRequiredSpeed(NaN, NaN, NaN), Cell(42.0f));

  // The zero spin range pins spin to its first cell despite the 9000 rpm asked for, and the zero
  // step count does the same to distance. Only elevation still counts, so the speed is 10 + 20 =
  // 30.
  DriveShotEstimateDataSO grid = Grid();
  grid.SpinRange = 0.0f;
  grid.DistanceSteps = 0;  // steps disagreeing with the table
  EXPECT_NEAR(*grid.EstimateRequiredSpeed(9000.0f, 20.0f, 200.0f), 30.0f, 1e-5f);
  // Here only the spin is unusable, so the other two axes still reach their top cells: 10 + 20 +
  // 20 = 50.
  EXPECT_NEAR(*Grid().EstimateRequiredSpeed(NaN, 20.0f, 200.0f), 50.0f, 1e-5f);
}

TEST(DriveShotEstimateTest, SavingAndLoadingKeepsMissingCellsMissing) {
  DriveShotEstimateDataSO data = Grid();
  data.SpinElevationDistanceToSpeedData[0][1][2].reset();
  // Called by hand so that the flat list can be inspected before anything is written. It holds 2 *
  // 2 * 3 = 12 entries, and cell [s][e][d] sits at (s * 2 + e) * 3 + d, which makes [0][1][2]
  // entry 5.
  data.OnBeforeSerialize();
  ASSERT_EQ(data.SerializedSpeedData().size(), 12u);
  const auto& item = data.SerializedSpeedData()[5];  // spin-major: [0][1][2]
  EXPECT_EQ(item.Index0, 0);
  EXPECT_EQ(item.Index1, 1);
  EXPECT_EQ(item.Index2, 2);
  // A missing cell keeps its place in the list, with a placeholder value and a cleared flag, so
  // the positions of later cells don't shift.
  EXPECT_EQ(item.Value, -1.0f);
  EXPECT_FALSE(item.HasValue);

  const std::string json = engine::JsonWriter::Write(data);
  const std::optional<DriveShotEstimateDataSO> loaded = engine::JsonExactReader::Read<DriveShotEstimateDataSO>(json);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->SpinElevationDistanceToSpeedData, data.SpinElevationDistanceToSpeedData);
  EXPECT_FALSE(loaded->SpinElevationDistanceToSpeedData[0][1][2]);
  EXPECT_EQ(loaded->SpinElevationDistanceToSpeedData[1][1][2], Cell(56.0f));
}

TEST(DriveShotEstimateTest, StoredTablesOutsideTheirSizeAreRefused) {
  {
    // The inner scope ends this capture before the next one starts, which keeps the two sets of
    // messages apart.
    engine::LogCapture log;
    // These steps ask for 10^15 cells. The read itself still succeeds, but the table stays empty
    // and one error is logged, so later lookups simply find no value.
    auto huge = engine::JsonExactReader::Read<DriveShotEstimateDataSO>(
        R"({"SpinSteps":100000,"ElevationSteps":100000,"DistanceSteps":100000,"_serializedSpeedData":[]})");
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->SpinElevationDistanceToSpeedData.empty());
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
    EXPECT_FALSE(huge->EstimateRequiredSpeed(1.0f, 1.0f, 1.0f));
  }
  engine::LogCapture log;
  // The negative distance count leaves a row without cells. That puts even the entry at index 0
  // outside the table, together with the one at spin index 5, hence the two ignored cells in the
  // warning.
  auto stray = engine::JsonExactReader::Read<DriveShotEstimateDataSO>(
      R"({"SpinSteps":1,"ElevationSteps":1,"DistanceSteps":-4,"_serializedSpeedData":[
          {"Index0":0,"Index1":0,"Index2":0,"Value":3,"HasValue":true},
          {"Index0":5,"Index1":0,"Index2":0,"Value":3,"HasValue":true}]})");
  ASSERT_TRUE(stray);
  EXPECT_EQ(stray->SpinElevationDistanceToSpeedData.size(), 1u);
  EXPECT_TRUE(stray->SpinElevationDistanceToSpeedData[0][0].empty());
  EXPECT_EQ(log.Texts(engine::LogType::Warning),
            std::vector<std::string>{"DriveShotEstimateDataSO: 2 stored cells lie outside the table and were ignored."});
}

TEST(PuttShotEstimateTest, BlendsBetweenRecords) {
  PuttShotEstimateDataSO data;
  EXPECT_FALSE(data.EstimateRequiredSpeed(3.0f));
  // A record holds the speed first and the distance second, so {2, 3} means 2 m/s for 3 m. Records
  // are in order of rising distance.
  data.DistanceToSpeedData = {SpeedDistanceRecord{1.0f, 1.0f}, SpeedDistanceRecord{2.0f, 3.0f},
                              SpeedDistanceRecord{4.0f, 11.0f}};
  struct Case {
    float distance;
    float speed;
  };
  // A distance of 7 lies halfway between the records at 3 and 11, so the speed is halfway between
  // 2 and 4. Beyond the last record its speed of 4 is kept.
  const Case cases[] = {{1.0f, 1.0f}, {2.0f, 1.5f}, {3.0f, 2.0f}, {7.0f, 3.0f}, {11.0f, 4.0f}, {40.0f, 4.0f},
                        {0.5f, 1.0f}, {-2.0f, 1.0f}};  // short of the first record: its speed
  for (const Case& c : cases) {
    EXPECT_NEAR(*data.EstimateRequiredSpeed(c.distance), c.speed, 1e-6f) << c.distance;
  }
  EXPECT_EQ(PuttShotEstimateDataSO::Interpolate(std::nullopt, 3.0f, 0.0f), Cell(3.0f));
}

}  // namespace
}  // namespace Talvik::Test
