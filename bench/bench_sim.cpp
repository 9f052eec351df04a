// Whole shots on the sample target range: a drive (flight, bounces, roll to rest) and a 10 m
// putt through the shot simulator, each beside its floor (the flight model alone for the same
// launch; a bare rigid ball stepped as long on the same green), 200 drives of every club and a
// host list of 200 shots resimulated one after another.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

#include "bench/SampleHole.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/ballflight/sim/BallInfo.h"
#include "src/ballflight/sim/Constants.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotPhysics.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/ShotSimulation.h"
#include "src/scenes/TerrainLayers.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace {

using engine::Vector3;
using namespace Talvik::Features::ShotSim;

struct Range;
Range& TheRange();

Vector3 OnGround(float x, float z) {
  TheRange();
  return Vector3(x, Talvik::Shared::TerrainUtil::SampleTerrainHeight(Vector3(x, 0, z), 0.0f) +
                        Constants::TypicalBallRadius + 0.001f, z);
}

// The range's terrain layers and the scene's simulator, built once.
struct Range {
  ShotSimulator* simulator = nullptr;
  Range() {
    bench::LoadSampleTerrain();
    simulator = Talvik::Scenes::BuildShotSimulator();
  }
};

Range& TheRange() {
  static Range range;
  return range;
}

// A driver that lands and rolls out on the fairway.
std::shared_ptr<DriveShotConditions> Drive() {
  auto shot = std::make_shared<DriveShotConditions>();
  shot->BallData = BallInfo::TypicalBall();
  shot->AtmosphereData = std::make_shared<AtmosphereParameters>();
  auto launch = std::make_shared<LaunchParameters>();
  launch->Position_m = OnGround(0, 0);
  launch->BallSpeed_mps = 53.0f;
  launch->ElevationAngle_deg = 12.5f;
  launch->SpinRate_rpm = 2700.0f;
  launch->SpinAxis_deg = 0.0f;
  launch->RelativeHeading_deg = 0.0f;
  launch->TargetHeading_deg = 0.0f;
  shot->LaunchData = launch;
  return shot;
}

// About 10 m across the green at (-18, 113.58).
std::shared_ptr<PuttShotConditions> Putt() {
  auto shot = std::make_shared<PuttShotConditions>();
  shot->BallData = BallInfo::TypicalBall();
  auto putt = std::make_shared<PuttParameters>();
  putt->Position_m = OnGround(-23, 109);
  putt->BallSpeed_mps = 3.6f;
  putt->ElevationAngle_deg = 0.0f;
  putt->RelativeHeading_deg = 0.0f;
  putt->TargetHeading_deg = 50.0f;
  shot->PuttData = putt;
  return shot;
}

void Report(benchmark::State& state, std::int64_t steps, double distance) {
  const double shots = static_cast<double>(state.iterations());
  state.counters["steps_per_shot"] = static_cast<double>(steps) / shots;
  state.counters["metres_per_shot"] = distance / shots;
  state.counters["time_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunShot(benchmark::State& state, const std::shared_ptr<ShotConditionsBase>& shot) {
  ShotSimulator* simulator = TheRange().simulator;
  std::int64_t steps = 0;
  double distance = 0;
  for (auto _ : state) {
    auto result = simulator->RunSingleSimulation(shot, Constants::DefaultMaxInstantSimulationSteps, std::nullopt, false);
    steps += static_cast<std::int64_t>(result->Snapshots.size()) - 1;
    distance += result->Metrics->TotalDistance;
    benchmark::DoNotOptimize(result);
  }
  Report(state, steps, distance);
}

void BM_FullDrive(benchmark::State& state) { RunShot(state, Drive()); }
BENCHMARK(BM_FullDrive)->Unit(benchmark::kMillisecond);

void BM_TenMetrePutt(benchmark::State& state) { RunShot(state, Putt()); }
BENCHMARK(BM_TenMetrePutt)->Unit(benchmark::kMillisecond);

// The baseline: the same launch in the flight model alone until it first comes down.
void BM_FlightModelAlone(benchmark::State& state) {
  const auto shot = Drive();
  std::int64_t steps = 0;
  for (auto _ : state) {
    ShotPhysics physics;
    GolfBallModel ball = physics.StartSimulation(*shot->LaunchData, *shot->AtmosphereData);
    int n = 0;
    while (n < 4000) {
      ball = physics.UpdateSimulation(0.02f);
      ++n;
      if (ball.Pos_m().y < shot->LaunchData->Position_m.y) break;
    }
    steps += n;
    benchmark::DoNotOptimize(ball);
  }
  Report(state, steps, 0);
}
BENCHMARK(BM_FlightModelAlone)->Unit(benchmark::kMicrosecond);

// The putt's floor: a bare ball on the ball layer, started with the putt's velocity, stepped
// by the engine for as many steps as the putt takes, with no simulator around it.
void BM_PuttEngineFloor(benchmark::State& state) {
  ShotSimulator* simulator = TheRange().simulator;
  const auto shot = Putt();
  auto result = simulator->RunSingleSimulation(shot, Constants::DefaultMaxInstantSimulationSteps, std::nullopt, false);
  const int steps = static_cast<int>(result->Snapshots.size()) - 1;
  const PuttParameters& putt = *shot->PuttData;
  const Vector3 velocity =
      engine::Quaternion::AngleAxis(putt.TargetHeading_deg, Vector3::up()) * putt.BallVelocity_mps();
  auto* go = engine::GameObject::Create("FloorBall");
  go->SetLayer(engine::LayerMask::NameToLayer(Talvik::Shared::Layers::GolfBallLayerName));
  go->AddComponent<engine::SphereCollider>()->SetRadius(Constants::TypicalBallRadius);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(Constants::TypicalBallMass);
  body->SetSleepThreshold(0.0f);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  engine::Physics::SetSimulationMode(engine::SimulationMode::Script);
  std::int64_t total = 0;
  for (auto _ : state) {
    body->SetPosition(putt.Position_m);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(Vector3());
    for (int i = 0; i < steps; ++i) engine::Physics::Simulate(0.02f);
    total += steps;
    benchmark::DoNotOptimize(body->position());
  }
  engine::Object::DestroyImmediate(go);
  engine::Physics::SetSimulationMode(engine::SimulationMode::FixedUpdate);
  Report(state, total, 0);
}
BENCHMARK(BM_PuttEngineFloor)->Unit(benchmark::kMillisecond);

// Launches of every club, driver to wedge, a few degrees either side of the line.
std::vector<std::shared_ptr<ShotConditionsBase>> EveryClub(int count) {
  std::vector<std::shared_ptr<ShotConditionsBase>> shots;
  for (int i = 0; i < count; ++i) {
    auto drive = Drive();
    drive->LaunchData->BallSpeed_mps = 30.0f + static_cast<float>(i % 9) * 5.5f;
    drive->LaunchData->ElevationAngle_deg = 30.0f - static_cast<float>(i % 9) * 2.2f;
    drive->LaunchData->SpinRate_rpm = 9000.0f - static_cast<float>(i % 9) * 750.0f;
    drive->LaunchData->RelativeHeading_deg = static_cast<float>(i % 5) - 2.0f;
    shots.push_back(drive);
  }
  return shots;
}

// 200 full swings one after another, as one practice's worth of shots.
void BM_TwoHundredDrives(benchmark::State& state) {
  ShotSimulator* simulator = TheRange().simulator;
  const auto shots = EveryClub(200);
  std::int64_t steps = 0;
  for (auto _ : state) {
    for (const auto& shot : shots) {
      auto result = simulator->RunSingleSimulation(shot, Constants::DefaultMaxInstantSimulationSteps, std::nullopt, false);
      steps += static_cast<std::int64_t>(result->Snapshots.size()) - 1;
      benchmark::DoNotOptimize(result);
    }
  }
  Report(state, steps, 0);
}
BENCHMARK(BM_TwoHundredDrives)->Unit(benchmark::kMillisecond);

// A host list of 200 shots resimulated in one go: full swings of every club, one in ten a putt.
void BM_TwoHundredShots(benchmark::State& state) {
  ShotSimulator* simulator = TheRange().simulator;
  std::vector<std::shared_ptr<ShotConditionsBase>> shots;
  for (int i = 0; i < 200; ++i) {
    if (i % 10 == 9) {
      shots.push_back(Putt());
      continue;
    }
    auto drive = Drive();
    drive->LaunchData->BallSpeed_mps = 30.0f + static_cast<float>(i % 9) * 3.0f;
    drive->LaunchData->ElevationAngle_deg = 30.0f - static_cast<float>(i % 9) * 2.0f;
    drive->LaunchData->SpinRate_rpm = 9000.0f - static_cast<float>(i % 9) * 700.0f;
    drive->LaunchData->RelativeHeading_deg = static_cast<float>(i % 5) - 2.0f;
    shots.push_back(drive);
  }
  std::int64_t steps = 0;
  for (auto _ : state) {
    for (const auto& shot : shots) {
      auto result = simulator->RunSingleSimulation(shot, Constants::DefaultMaxInstantSimulationSteps, std::nullopt, false);
      steps += static_cast<std::int64_t>(result->Snapshots.size()) - 1;
      benchmark::DoNotOptimize(result);
    }
  }
  Report(state, steps, 0);
}
BENCHMARK(BM_TwoHundredShots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
