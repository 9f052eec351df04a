// Ground queries on the sample target range: the product's TerrainUtil queries beside the
// bare engine physics call they make, on the same collision mesh in the same program.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/SampleHole.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "engine/physics/Physics.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/TerrainLayers.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace {

using engine::Vector3;
using Talvik::Shared::Layers;
using Talvik::Shared::TerrainUtil;

// The grid depends on this count: i % 100 picks the column and i / 100 the row, so 10,000 points
// make 100 rows, 0 to 99, and the last row lands exactly on z 220. A larger count would run past
// that edge.
constexpr int kQueries = 10000;
constexpr float kBallRadius = 0.02135f;

// The sample target range's terrain, built once, and 10,000 points spread over it.
struct Range {
  // The y is left at 0. The two direct physics benchmarks take only x and z from here and set
  // their own start height.
  std::vector<Vector3> points;

  Range() {
    bench::LoadSampleTerrain();
    // A regular grid inside the terrain (x -80..80, z -20..220).
    for (int i = 0; i < kQueries; ++i)
      points.emplace_back(-80.0f + 160.0f * static_cast<float>(i % 100) / 99.0f, 0.0f,
                          -20.0f + 240.0f * static_cast<float>(i / 100) / 99.0f);
  }
};

// Built on the first call. Each benchmark calls this before its timing loop, so loading the
// terrain is never part of a measured time.
const Range& TheRange() {
  static const Range range;
  return range;
}

void BM_TerrainUtilGroundHeight(benchmark::State& state) {
  const Range& range = TheRange();
  for (auto _ : state)
    for (const Vector3& p : range.points) benchmark::DoNotOptimize(TerrainUtil::SampleTerrainHeight(p, 0.0f));
  // Every pass over the points counts as 10,000 items, so the items-per-second figures of the four
  // benchmarks can be compared directly.
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_TerrainUtilGroundHeight)->Unit(benchmark::kMillisecond);

void BM_PhysicsRaycastDown(benchmark::State& state) {
  const Range& range = TheRange();
  const int mask = Layers::Get().PhysicsTerrainLayerMask;
  engine::RaycastHit hit;
  for (auto _ : state)
    for (const Vector3& p : range.points) {
      // The ray starts at y 2000 and points straight down without a length limit, so ground above
      // that height would not be found. The mask restricts hits to the physics terrain layers.
      engine::Physics::Raycast(Vector3(p.x, 2000.0f, p.z), Vector3(0, -1, 0), hit, engine::Mathf::Infinity, mask);
      benchmark::DoNotOptimize(hit.point.y);
    }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_PhysicsRaycastDown)->Unit(benchmark::kMillisecond);

void BM_TerrainUtilBallSweep(benchmark::State& state) {
  const Range& range = TheRange();
  engine::RaycastHit hit;
  for (auto _ : state)
    for (const Vector3& p : range.points) {
      // Uses the same radius as the bare sphere cast below, so the difference between the two is
      // the cost of the wrapper.
      TerrainUtil::SphereSamplePhysicsTerrain(p, kBallRadius, hit);
      benchmark::DoNotOptimize(hit.point.y);
    }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_TerrainUtilBallSweep)->Unit(benchmark::kMillisecond);

void BM_PhysicsSphereCastDown(benchmark::State& state) {
  const Range& range = TheRange();
  const int mask = Layers::Get().PhysicsTerrainLayerMask;
  engine::RaycastHit hit;
  for (auto _ : state)
    for (const Vector3& p : range.points) {
      engine::Physics::SphereCast(Vector3(p.x, 2000.0f, p.z), kBallRadius, Vector3(0, -1, 0), hit,
                                  engine::Mathf::Infinity, mask);
      benchmark::DoNotOptimize(hit.point.y);
    }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_PhysicsSphereCastDown)->Unit(benchmark::kMillisecond);

}  // namespace

TALVIK_BENCHMARK_MAIN()
