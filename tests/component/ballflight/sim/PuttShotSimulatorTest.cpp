/*
 * Rolls putts over flat, sloped and rough ground and checks the recorded snapshots and metrics.
 * The cases that roll a putt first lay the ground, then hand the shot conditions to the fixture's
 * Run and read the finished result. The last case drives the simulator by hand, with conditions of
 * the wrong kind, through initialise, one update and finalise. Distances are held to ranges or
 * ratios, so modest tuning of the roll does not break them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SimFixture.h"
#include "src/ballflight/sim/PuttShotSimulator.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"

namespace Talvik::Test {
namespace {

class PuttShotSimulatorTest : public SimTest {};

TEST_F(PuttShotSimulatorTest, APuttOnAFlatGreenRollsStraightToRestWithoutCarry) {
  FlatGround("Green");
  auto result = Run(Putt(2.0f, 0, OnGround(0, 0)));
  const auto& s = result->Snapshots;
  ASSERT_GT(s.size(), 50u);
  EXPECT_LT(s.size(), 4001u);
  EXPECT_EQ(s[0].PhysicsSource, PhysicsMode::TalvikPhysics);
  // The starting snapshot is the only one marked as the simulator's own physics; each later one
  // comes from an engine step.
  for (std::size_t i = 1; i < s.size(); ++i) ASSERT_EQ(s[i].PhysicsSource, PhysicsMode::EnginePhysics) << i;
  EXPECT_GT(s[1].Position.z, s[0].Position.z);  // the engine stepped before the first update
  const auto& m = *result->Metrics;
  EXPECT_FALSE(result->IsCarryRelevant);
  EXPECT_EQ(m.CarryDistance, 0.0f);
  EXPECT_EQ(m.CarryImpactPosition, m.StartPosition);
  EXPECT_EQ(m.CarryApexPosition, m.StartPosition);
  EXPECT_EQ(m.Proximity, -1.0f);
  // At stimp 10 a putt of 2 m/s runs a few metres.
  EXPECT_GT(m.TotalDistance, 2.5f);
  EXPECT_LT(m.TotalDistance, 6.0f);
  EXPECT_NEAR(m.StopPosition.x, 0.0f, 0.05f);
}

TEST_F(PuttShotSimulatorTest, FasterGreensRollFarther) {
  float distance[2] = {};
  int i = 0;
  for (float stimp : {8.0f, 13.0f}) {
    Reset();
    // The framework has already called SetUp once, so each pass tears that down and builds afresh;
    // otherwise the second putt would meet the first one's ground.
    SetUp();
    Shared::EnvironmentSettings::SetStimpSpeed(stimp);
    FlatGround("Green");
    distance[i++] = Run(Putt(2.0f, 0, OnGround(0, 0)))->Metrics->TotalDistance;
  }
  // Distance in proportion to stimp would give 13 / 8 = 1.625, so 1.3 leaves room for other
  // losses.
  EXPECT_GT(distance[1], distance[0] * 1.3f);
}

TEST_F(PuttShotSimulatorTest, APuttAcrossASlopedGreenBreaksDownhillAndComesToRest) {
  FlatGround("Green", 0.0f, 0.03f);  // falls toward -x
  auto result = Run(Putt(2.2f, 0, OnGround(0, 0)));
  const auto& m = *result->Metrics;
  EXPECT_LT(result->Snapshots.size(), 4001u);
  EXPECT_LT(m.StopPosition.x, -0.1f);
  EXPECT_GT(m.StopPosition.z, 1.0f);
  const auto& last = result->Snapshots.back();
  const auto& before = result->Snapshots[result->Snapshots.size() - 2];
  EXPECT_LT((last.Position - before.Position).magnitude(), 0.01f);
}

TEST_F(PuttShotSimulatorTest, ASlowPuttIsNotStoppedBeforeOneSecond) {
  FlatGround("Green");
  auto result = Run(Putt(0.3f, 0, OnGround(0, 0)));
  EXPECT_GE(result->Duration, 1.0f);
  EXPECT_LT(result->Duration, 2.2f);  // then at most a second of dampening
}

TEST_F(PuttShotSimulatorTest, RoughHoldsAPuttBackMoreThanTheGreen) {
  float distance[2] = {};
  int i = 0;
  for (const char* surface : {"Green", "Rough"}) {
    Reset();
    SetUp();
    FlatGround(surface);
    distance[i++] = Run(Putt(2.0f, 0, OnGround(0, 0)))->Metrics->TotalDistance;
  }
  EXPECT_LT(distance[1], distance[0] * 0.6f);
}

TEST_F(PuttShotSimulatorTest, WrongConditionsGiveTwoSnapshotsAtTimeZero) {
  FlatGround("Green");
  // Must exist before InitializeSim, or a message logged there would be missed.
  engine::LogCapture capture;
  auto ball = engine::Instantiate(Scenes::SimGolfBallTemplate());
  PuttShotSimulator sim;
  sim.InitializeSim(Drive(40, 10, 3000), ball, nullptr);
  ASSERT_TRUE(sim.SimResult());
  EXPECT_FALSE(sim.IsSimComplete());
  // Bad conditions still yield a result object, and it takes one update to complete the run.
  sim.UpdateSimulation(0.0f, 0.02f, false);
  EXPECT_TRUE(sim.IsSimComplete());
  sim.FinalizeSim();
  ASSERT_EQ(sim.SimResult()->Snapshots.size(), 2u);
  EXPECT_EQ(sim.SimResult()->Snapshots[1].Time, 0.0f);
  EXPECT_TRUE(capture.Contains("Invalid shotData passed into PuttShotSimulator. Should be of type PuttShotConditions"));
}

}  // namespace
}  // namespace Talvik::Test
