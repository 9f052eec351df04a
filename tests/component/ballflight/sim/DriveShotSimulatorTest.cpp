#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SimFixture.h"
#include "engine/physics/BoxCollider.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/sim/DriveShotSimulator.h"
#include "src/ballflight/sim/ShotPhysics.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/shared/util/FloatExtensions.h"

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

// The in-bounds check remembers the triangle its last ray met; the answer must still follow
// the ground when the ball leaves it, and when the ground itself moves between shots.
TEST_F(DriveShotSimulatorTest, LeavingTheInBoundsSurfaceEndsTheShotWhereverTheGroundIs) {
  FlatGround("Fairway", 0, 0, 4, 10);  // 40 m square around the tee
  auto flown = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  ASSERT_GE(flown->Snapshots.size(), 3u);
  const auto& last = flown->Snapshots.back().Position;
  const auto& before = flown->Snapshots[flown->Snapshots.size() - 2].Position;
  EXPECT_GT(last.z, 20.0f);
  EXPECT_LE(before.z, 20.0f);

  // A short roll inside one triangle (x + z < 10 in the cell at the origin) fills the remembered
  // triangle; with the ground moved away the next shot from the same spot has nothing below it
  // on its first step.
  auto rolled = Run(Drive(3, 1, 100, 0, 0, OnGround(3, 1)));
  ASSERT_GT(rolled->Snapshots.size(), 10u);
  ASSERT_LT(rolled->Snapshots.back().Position.x + rolled->Snapshots.back().Position.z, 9.0f);
  engine::GameObject::FindWithTag("Physics")->transform()->SetPosition(Vector3(1000, 0, 0));
  auto stranded = Run(Drive(3, 1, 100, 0, 0, Vector3(3, Constants::TypicalBallRadius + 0.001f, 1)));
  EXPECT_EQ(stranded->Snapshots.size(), 2u);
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

// A ball put down on the ground as the ranges put it down.
Vector3 PutDown(float x, float z) {
  const float ground = Shared::TerrainUtil::SampleTerrainHeight(Vector3(x, 0, z), 0.0f);
  return Vector3(x, Features::Ball::GolfBall::RestingHeightOnTerrain(Vector3(x, ground, z)), z);
}

// A ball touching the ground below (x, z), as a roll leaves it: its centre one radius off the
// ground's plane.
Vector3 Touching(float x, float z) {
  engine::RaycastHit ground;
  if (!Shared::TerrainUtil::SamplePhysicsTerrain(Vector3(x, 0, z), ground)) return Vector3(x, 0, z);
  return Vector3(x, ground.point.y + Constants::TypicalBallRadius / ground.normal.y, z);
}

// Up to the first bounce's step every snapshot is in the own model.
int OwnModelUntilFirstBounce(const SimulationResult& r) {
  for (std::size_t i = 0; i < r.Snapshots.size(); ++i)
    for (const auto& e : r.Snapshots[i].PhysicsEvents)
      if (e.EventType == PhysicsEventType::Collision) {
        for (std::size_t k = 0; k <= i + 1 && k < r.Snapshots.size(); ++k)
          if (r.Snapshots[k].PhysicsSource != PhysicsMode::TalvikPhysics) return -1;
        return static_cast<int>(i) + 1;
      }
  return -1;
}

// Horizontal distance from the start to where the descending path first passes `rise` above it.
float CarryAt(const std::vector<Vector3>& path, float rise) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vector3 a = path[i - 1] - path[0], b = path[i] - path[0];
    if (b.y < a.y && a.y >= rise && b.y <= rise) {
      const Vector3 p = a + (b - a) * ((a.y - rise) / (a.y - b.y));
      return std::sqrt(p.x * p.x + p.z * p.z);
    }
  }
  return -1.0f;
}

// The flight model alone, step by step, until the ball is 50 m below its start.
std::vector<Vector3> FlightModelPath(const DriveShotConditions& shot, float elevation) {
  LaunchParameters launch = *shot.LaunchData;
  launch.ElevationAngle_deg = elevation;
  ShotPhysics physics;
  std::vector<Vector3> path{physics.StartSimulation(launch, *shot.AtmosphereData).Pos_m()};
  while (path.size() < 4000 && path.back().y > launch.Position_m.y - 50.0f)
    path.push_back(physics.UpdateSimulation(0.02f).Pos_m());
  return path;
}

// A ball lying on the ground flies in the own model, whatever the ground's height and wherever
// it lies: up to its first bounce it follows the flight model alone for the same launch
// (raised as the lie's slope raises it), so it carries as far as that flight to the height it
// comes down at, and on flat ground as far at every height.
TEST_F(DriveShotSimulatorTest, ABallStruckFromTheGroundFliesTheSameFromEveryLie) {
  SampleRange();
  // Flat fairways well away from the range, at several heights.
  const float heights[] = {0.0f, 7.0f, 50.0f, 120.0f};
  for (int i = 0; i < 4; ++i) {
    auto mesh = Grid(70, 10.0f, heights[i]);
    const Vector3 at(1000.0f * static_cast<float>(i + 1), 0, 0);
    Layer(mesh, "Flat_Physics", "Physics", Shared::Layers::PhysicsTerrainLayerName)->transform()->SetPosition(at);
    Layer(mesh, "Flat", "Fairway", Shared::Layers::TerrainTypeLayerName)->transform()->SetPosition(at);
  }
  struct Club {
    const char* name;
    float speed, angle, spin;
  } clubs[] = {{"driver", 74.7f, 10.9f, 2686}, {"7-iron", 45.0f, 16.0f, 7000}, {"wedge", 35.0f, 26.0f, 9000}};
  struct Lie {
    const char* name;
    float x, z;
    bool onTheRange;  // the range is too short for a driver to come down on it
  } lies[] = {{"flat at 0 m", 1000, -300},   {"flat at 7 m", 2000, -300}, {"flat at 50 m", 3000, -300},
              {"flat at 120 m", 4000, -300}, {"tee", 0, 0, true},         {"fairway", -4, 40, true},
              {"hillside", -72, 30, true}};
  for (const Club& club : clubs) {
    float flatCarry = -1.0f;
    for (const Lie& lie : lies) {
      for (const bool putDown : {true, false}) {
        if (lie.onTheRange && club.speed > 60.0f) continue;
        SCOPED_TRACE(std::string(club.name) + " from the " + lie.name + (putDown ? ", put down" : ", touching"));
        const Vector3 start = putDown ? PutDown(lie.x, lie.z) : Touching(lie.x, lie.z);
        auto shot = Drive(club.speed, club.angle, club.spin, 0, 0, start, 0);
        float slope = 0.0f;
        Shared::TerrainUtil::CalculateTerrainAngle(start, 0.0f, slope);
        const std::vector<Vector3> model = FlightModelPath(
            *shot, club.angle + Shared::FloatExtensions::FitClamped(club.angle, 0.0f, 10.0f, 1.0f, 0.5f) * slope);
        auto result = Run(shot);
        const int landed = OwnModelUntilFirstBounce(*result);
        ASSERT_GT(landed, 0) << "left the own model before its first bounce";
        std::vector<Vector3> flown;
        for (int k = 0; k < landed; ++k) flown.push_back(result->Snapshots[static_cast<std::size_t>(k)].Position);
        ASSERT_LE(flown.size(), model.size());
        for (std::size_t k = 0; k < flown.size(); ++k)
          ASSERT_LT((flown[k] - model[k]).magnitude(), 0.002f) << "snapshot " << k;
        // Carried to the height it came down at (its last snapshot before the bounce).
        const float rise = flown.back().y - start.y;
        const float expected = CarryAt(model, rise);
        EXPECT_NEAR(CarryAt(flown, rise), expected, expected * 0.001f);
        if (!lie.onTheRange) {
          if (flatCarry < 0) flatCarry = CarryAt(model, 0.0f);
          EXPECT_NEAR(result->Metrics->CarryDistance, flatCarry, flatCarry * 0.001f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace Talvik::Test
