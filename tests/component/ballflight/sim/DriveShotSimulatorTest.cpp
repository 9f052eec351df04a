#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SimFixture.h"
#include "engine/physics/BoxCollider.h"
#include "src/ballflight/sim/DriveShotSimulator.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/modes/training/SimulationResultExtensions.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::SimulationResultExtensions;

class DriveShotSimulatorTest : public SimTest {};

// A trigger that notes its instant hooks and what playback would get.
class NotingTrigger : public SimTrigger {
  TALVIK_TYPE("Talvik.Test.NotingTrigger")
 public:
  std::vector<std::string> notes;
  void OnInstantSimTriggerEnter(engine::Transform*) override { notes.push_back("enter"); }
  void OnInstantSimTriggerStay(engine::Transform*) override { notes.push_back("stay"); }
  void OnInstantSimTriggerExit(engine::Transform*, bool isCleanUp) override {
    notes.push_back(isCleanUp ? "exit(cleanup)" : "exit");
  }
  void OnPlaybackTriggerExit(engine::Transform*, bool isCleanUp) override {
    notes.push_back(isCleanUp ? "playback exit(cleanup)" : "playback exit");
  }
};

NotingTrigger* TriggerBox(Vector3 center, Vector3 size) {
  auto* go = engine::GameObject::Create("zone");
  go->transform()->SetPosition(center);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go->AddComponent<NotingTrigger>();
}

int FirstIndexOf(const SimulationResult& r, PhysicsMode mode) {
  for (std::size_t i = 1; i < r.Snapshots.size(); ++i)
    if (r.Snapshots[i].PhysicsSource == mode) return static_cast<int>(i);
  return -1;
}

int CountEvents(const SimulationResult& r, PhysicsEventType type, int fromSnapshot, int toSnapshot) {
  int n = 0;
  for (int i = fromSnapshot; i < toSnapshot; ++i)
    for (const auto& e : r.Snapshots[static_cast<std::size_t>(i)].PhysicsEvents) n += e.EventType == type;
  return n;
}

TEST_F(DriveShotSimulatorTest, SixOwnBouncesThenTheEngineRollsTheBallToRest) {
  FlatGround("Fairway", 0, 0, 80, 10);
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  const int handOff = FirstIndexOf(*result, PhysicsMode::EnginePhysics);
  ASSERT_GT(handOff, 0);
  // The sixth bounce's step is the last own-model step; its event lands one snapshot earlier.
  EXPECT_EQ(CountEvents(*result, PhysicsEventType::Collision, 0, handOff), 6);
  for (int i = handOff; i < static_cast<int>(result->Snapshots.size()); ++i)
    EXPECT_EQ(result->Snapshots[static_cast<std::size_t>(i)].PhysicsSource, PhysicsMode::EnginePhysics);
  const auto& first = result->Snapshots[1];
  EXPECT_EQ(first.PhysicsEvents.size(), 0u);
  // Every bounce event names the surface collider and carries the sweep's velocity.
  for (int i = 0; i < handOff; ++i)
    for (const auto& e : result->Snapshots[static_cast<std::size_t>(i)].PhysicsEvents) {
      ASSERT_TRUE(e.OtherCollider);
      EXPECT_EQ(e.OtherCollider->gameObject()->tag(), "Fairway");
      EXPECT_GT(e.ImpactSpeed, 0.0f);
      EXPECT_FALSE(e.Action);
    }
  const auto& m = *result->Metrics;
  ASSERT_TRUE(m.CarryImpactPosition);
  EXPECT_GT(m.CarryDistance, 60.0f);
  EXPECT_GT(m.TotalDistance, m.CarryDistance);
  EXPECT_GT(m.ApexHeight, 3.0f);
  EXPECT_GT(m.CarryDuration, 1.0f);
  EXPECT_LT(m.CarryApexDuration, m.CarryDuration);
  EXPECT_TRUE(result->Snapshots.back().HasImpactedGround);
  EXPECT_LT(result->Snapshots.size(), 4001u);  // came to rest
}

TEST_F(DriveShotSimulatorTest, CompleteAfterFirstImpactEndsAtTheFirstTerrainContact) {
  FlatGround("Fairway");
  auto result = simulator->RunSingleSimulation(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)), 4000, std::nullopt, true);
  EXPECT_EQ(FirstIndexOf(*result, PhysicsMode::EnginePhysics), -1);
  EXPECT_EQ(CountEvents(*result, PhysicsEventType::Collision, 0, static_cast<int>(result->Snapshots.size())), 0);
  EXPECT_GT(result->Metrics->TotalDistance, 60.0f);
  EXPECT_GT(result->Snapshots.back().Position.y, 0.0f);
}

TEST_F(DriveShotSimulatorTest, ABallLaunchedTouchingACollidersHandsOffOnTheFirstStepWithoutAnEvent) {
  FlatGround("Fairway");
  auto* wall = engine::GameObject::Create("wall");
  wall->transform()->SetPosition({0, 0.5f, 0.02f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 0.04f});
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  ASSERT_GT(result->Snapshots.size(), 3u);
  EXPECT_EQ(result->Snapshots[1].PhysicsSource, PhysicsMode::TalvikPhysics);
  EXPECT_EQ(result->Snapshots[2].PhysicsSource, PhysicsMode::EnginePhysics);
  EXPECT_EQ(result->Snapshots[1].Position, OnGround(0, 0));  // handed off from the old state
  EXPECT_TRUE(result->Snapshots[0].PhysicsEvents.empty());
}

TEST_F(DriveShotSimulatorTest, ASolidObstacleInFlightIsAContactEventAndAHandOff) {
  FlatGround("Fairway");
  auto* wall = engine::GameObject::Create("wall");
  wall->transform()->SetPosition({0, 5, 30});
  wall->AddComponent<engine::BoxCollider>()->SetSize({20, 10, 1});
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  const int handOff = FirstIndexOf(*result, PhysicsMode::EnginePhysics);
  ASSERT_GT(handOff, 1);
  const auto& events = result->Snapshots[static_cast<std::size_t>(handOff - 2)].PhysicsEvents;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].OtherCollider.get(), wall->GetComponent<engine::Collider>());
  EXPECT_LT(result->Metrics->StopPosition.z, 31.0f);
}

TEST_F(DriveShotSimulatorTest, TriggersCrossedInFlightGetEnterAndStayThenExitAndEventsOneSnapshotEarly) {
  FlatGround("Fairway");
  NotingTrigger* gate = TriggerBox({0, 3, 20}, {10, 20, 0.5f});
  auto result = simulator->RunSingleSimulation(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)), 4000, std::nullopt, true);
  // Consecutive sweeps overlap by a radius, so a thin gate may be touched by two of them.
  ASSERT_GE(gate->notes.size(), 3u);
  EXPECT_EQ(gate->notes.front(), "enter");
  EXPECT_EQ(gate->notes[1], "stay");
  EXPECT_EQ(gate->notes.back(), "exit");
  EXPECT_EQ(std::count(gate->notes.begin(), gate->notes.end(), "enter"), 1);
  EXPECT_EQ(std::count(gate->notes.begin(), gate->notes.end(), "exit"), 1);
  EXPECT_FALSE(gate->IsTriggered());
  // The crossing step k records in snapshot k - 1: the ball's own event, then the trigger's.
  int enterAt = -1;
  for (std::size_t i = 0; i < result->Snapshots.size(); ++i)
    for (const auto& e : result->Snapshots[i].PhysicsEvents)
      if (e.EventType == PhysicsEventType::TriggerEnter && enterAt < 0) enterAt = static_cast<int>(i);
  ASSERT_GE(enterAt, 0);
  const auto& crossing = result->Snapshots[static_cast<std::size_t>(enterAt)].PhysicsEvents;
  ASSERT_EQ(crossing.size(), 3u);  // ball enter, trigger enter, trigger stay
  EXPECT_EQ(crossing[0].EventType, PhysicsEventType::TriggerEnter);
  EXPECT_GT(crossing[0].ImpactSpeed, 0.0f);
  EXPECT_EQ(crossing[1].EventType, PhysicsEventType::TriggerEnter);
  EXPECT_EQ(crossing[2].EventType, PhysicsEventType::TriggerStay);
  for (const auto& e : crossing) EXPECT_EQ(e.OtherCollider.get(), gate->Collider());
  EXPECT_TRUE(crossing[1].Action);
  EXPECT_LT(result->Snapshots[static_cast<std::size_t>(enterAt + 1)].Position.z, 20.0f + 3.0f);
  EXPECT_GT(result->Snapshots[static_cast<std::size_t>(enterAt + 1)].Position.z, 20.0f - 3.0f);
}

TEST_F(DriveShotSimulatorTest, ATriggerStillHoldingTheBallAtTheEndGetsACleanUpExitInTheLastSnapshot) {
  FlatGround("Fairway", 0, 0, 80, 10);
  NotingTrigger* zone = TriggerBox({0, 0, 100}, {60, 10, 200});  // covers landing and rest
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  ASSERT_FALSE(zone->notes.empty());
  EXPECT_EQ(zone->notes.back(), "exit(cleanup)");
  EXPECT_FALSE(zone->IsTriggered());
  const auto& last = result->Snapshots.back().PhysicsEvents;
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().EventType, PhysicsEventType::TriggerExit);
  last.back().Action(nullptr);
  EXPECT_EQ(zone->notes.back(), "playback exit(cleanup)");
}

// Rolls after landing: a drive on firm fairway runs out, rough holds, sand stops it.
TEST_F(DriveShotSimulatorTest, TheSurfaceDecidesHowFarTheBallRuns) {
  struct Case {
    const char* surface;
    float minRoll, maxRoll;
  } cases[] = {{"Fairway", 10, 30}, {"Rough", 0.5f, 8}, {"Sand", 0, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surface);
    Reset();
    SetUp();
    FlatGround(c.surface, 0, 0, 80, 10);
    auto result = Run(Drive(56, 12.5f, 2700, 0, 0, OnGround(0, 0)));
    const auto& m = *result->Metrics;
    EXPECT_GT(m.CarryDistance, 150.0f);
    EXPECT_GE(m.TotalDistance - m.CarryDistance, c.minRoll);
    EXPECT_LE(m.TotalDistance - m.CarryDistance, c.maxRoll);
    EXPECT_LT(result->Snapshots.size(), 4001u);
  }
}

TEST_F(DriveShotSimulatorTest, AWedgeOnTheGreenChecksUpWithinAFewMetres) {
  FlatGround("Green", 0, 0, 40, 10);
  auto result = Run(Drive(32, 28, 9500, 0, 0, OnGround(0, 0)));
  const auto& m = *result->Metrics;
  EXPECT_GT(m.CarryDistance, 60.0f);
  EXPECT_LT(std::fabs(m.TotalDistance - m.CarryDistance), 4.0f);
}

TEST_F(DriveShotSimulatorTest, ALieRisingTowardTheTargetRaisesTheLaunch) {
  const float slope = std::tan(4.0f * 0.017453292f);
  FlatGround("Fairway", slope);
  struct Case {
    float elevation, expected;
  } cases[] = {{0.0f, 4.0f}, {5.0f, 5.0f + 4.0f * 0.75f}, {20.0f, 20.0f + 2.0f}};
  for (const Case& c : cases) {
    LaunchParameters launch;
    launch.Position_m = Vector3(0, 1, 0);
    launch.ElevationAngle_deg = c.elevation;
    launch.RelativeHeading_deg = 0;
    launch.TargetHeading_deg = 0;
    DriveShotSimulator::ModifyElevationAngle(launch);
    EXPECT_NEAR(launch.ElevationAngle_deg, c.expected, 0.01f) << c.elevation;
  }
  LaunchParameters offTheMap;
  offTheMap.Position_m = Vector3(5000, 0, 0);
  offTheMap.ElevationAngle_deg = 10.0f;
  DriveShotSimulator::ModifyElevationAngle(offTheMap);
  EXPECT_EQ(offTheMap.ElevationAngle_deg, 10.0f);
}

TEST_F(DriveShotSimulatorTest, WaterEndsTheSimulationAtOnce) {
  auto mesh = Grid(40, 10.0f);
  Layer(mesh, "Terrain_Physics", "Physics", Shared::Layers::PhysicsTerrainLayerName);
  Layer(mesh, "Fairway", "Fairway", Shared::Layers::TerrainTypeLayerName);
  auto* lake = Layer(Grid(4, 10.0f, 0.3f), "Lake", "Water", Shared::Layers::WaterLayerName);
  lake->transform()->SetPosition({0, 0, 80});
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  const auto& last = result->Snapshots[result->Snapshots.size() - 2].PhysicsEvents;
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].OtherCollider->gameObject(), lake);
  EXPECT_NEAR(result->Metrics->StopPosition.z, 80.0f, 21.0f);
  EXPECT_TRUE(result->Snapshots.back().HasImpactedGround);
}

TEST_F(DriveShotSimulatorTest, DrivesOnTheSampleRangeLandAndStopOnTheFairway) {
  SampleRange();
  struct Case {
    float speed, direction;
  } cases[] = {{53, -1}, {53, 0}, {54, -1}};
  for (const Case& c : cases) {
    const float direction = c.direction;
    auto result = Run(Drive(c.speed, 12.5f, 2700, 0, direction, OnGround(0, 0), 0.0f));
    const auto& m = *result->Metrics;
    SCOPED_TRACE(direction);
    EXPECT_GT(m.CarryDistance, 135.0f);
    EXPECT_LT(m.CarryDistance, 175.0f);
    EXPECT_GE(m.TotalDistance - m.CarryDistance, 8.0f);
    EXPECT_LE(m.TotalDistance - m.CarryDistance, 30.0f);
    EXPECT_GT(m.ApexHeight, 12.0f);
    EXPECT_LT(m.ApexHeight, 30.0f);
    EXPECT_EQ(Shared::TerrainUtil::SampleTerrainType(*m.CarryImpactPosition), Shared::TerrainType::Fairway);
    EXPECT_EQ(SimulationResultExtensions::GetTerrainType(*result), Shared::TerrainType::Fairway);
    EXPECT_NEAR(m.TotalDeviationAngle, direction, 1.0f);
  }
}

}  // namespace
}  // namespace Talvik::Test
