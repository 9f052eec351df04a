// Dispersion ellipse of one club's stop positions, as the range modes fit it
// whenever the shot list's club groups change.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/shared/util/EllipseExtensions.h"
#include "src/shared/util/MVEE.h"

namespace {

// A driver-like spread: long and narrow, turned off the target line.
std::vector<engine::Vector2> StopPositions(int count) {
  std::mt19937 random(42);
  std::normal_distribution<float> along(230.0f, 12.0f);
  std::normal_distribution<float> across(0.0f, 9.0f);
  std::vector<engine::Vector2> points;
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float z = along(random);
    const float x = across(random) + 0.08f * (z - 230.0f);
    points.emplace_back(x, z);
  }
  return points;
}

void BM_MVEECompute(benchmark::State& state) {
  const std::vector<engine::Vector2> points = StopPositions(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto ellipse = MVEE::Compute(points, static_cast<double>(0.01f), 1000);
    benchmark::DoNotOptimize(ellipse);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MVEECompute)->Arg(50)->Arg(500);

void BM_EllipseOutline(benchmark::State& state) {
  const auto ellipse = MVEE::Compute(StopPositions(50), static_cast<double>(0.01f), 1000);
  for (auto _ : state) {
    auto outline = EllipseExtensions::GetPolygonPoints(*ellipse, 64, 1.5f);
    benchmark::DoNotOptimize(outline);
  }
}
BENCHMARK(BM_EllipseOutline);

}  // namespace

BENCHMARK_MAIN();
