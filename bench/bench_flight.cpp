// The ball flight model alone: one driver launch flown at the fixed 0.02 s step until it comes
// back to launch height, as the drive simulator advances it between sweeps.
#include <benchmark/benchmark.h>

#include "engine/math/Vector3.h"
#include "src/ballflight/sim/ShotPhysics.h"

namespace {

using Talvik::Features::ShotSim::AtmosphereParameters;
using Talvik::Features::ShotSim::GolfBallModel;
using Talvik::Features::ShotSim::LaunchParameters;
using Talvik::Features::ShotSim::ShotPhysics;

LaunchParameters DriverLaunch() {
  LaunchParameters launch;
  launch.BallSpeed_mps = 70.0f;
  launch.ElevationAngle_deg = 11.0f;
  launch.RelativeHeading_deg = 1.0f;
  launch.SpinRate_rpm = 2500.0f;
  launch.SpinAxis_deg = -3.0f;
  launch.TargetHeading_deg = 0.0f;
  return launch;
}

int FlyToLanding(const LaunchParameters& launch, const AtmosphereParameters& air) {
  ShotPhysics physics;
  GolfBallModel ball = physics.StartSimulation(launch, air);
  int steps = 0;
  while (steps < 4000) {
    ball = physics.UpdateSimulation(0.02f);
    ++steps;
    if (ball.Pos_m().y < launch.Position_m.y) break;
  }
  benchmark::DoNotOptimize(ball);
  return steps;
}

void RunFlight(benchmark::State& state, const AtmosphereParameters& air) {
  const LaunchParameters launch = DriverLaunch();
  std::int64_t steps = 0;
  for (auto _ : state) steps += FlyToLanding(launch, air);
  state.counters["steps_per_shot"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["time_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DriverFlightCalm(benchmark::State& state) { RunFlight(state, AtmosphereParameters()); }
BENCHMARK(BM_DriverFlightCalm)->Unit(benchmark::kMicrosecond);

// Wind adds one power per acceleration for the height profile.
void BM_DriverFlightWindy(benchmark::State& state) {
  AtmosphereParameters air;
  air.WindVelocity_mps = engine::Vector3(4.0f, 0.0f, -6.0f);
  RunFlight(state, air);
}
BENCHMARK(BM_DriverFlightWindy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
