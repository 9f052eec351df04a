// A resumed practice's list of 200 shots on the sample target range: every shot resimulated
// and its line built and written to the cache folder (no cache), beside the same 200 lines
// read back from the folder a resumed practice finds (warm cache), which simulates nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/SampleHole.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "src/modes/training/ShotResimulator.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/modes/training/TrainingModeShotLine.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/records/FullLaunchDataDTO.h"

namespace {

using namespace Talvik::GameModes::Training;
namespace fs = std::filesystem;

constexpr int kShots = 200;

// The range's terrain, the scene's simulator and a scratch data folder, built once.
struct Range {
  fs::path folder;
  std::vector<std::shared_ptr<Talvik::Shared::FullLaunchDataDTO>> records;
  Range() {
    bench::LoadSampleTerrain();
    Talvik::Scenes::BuildShotSimulator();
    folder = fs::temp_directory_path() / ("talvik-bench-lines-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::DataFolder::SetRoot(folder);
    // Full swings of every loft, spread left and right, as a host list carries them.
    for (int i = 0; i < kShots; ++i) {
      auto r = std::make_shared<Talvik::Shared::FullLaunchDataDTO>();
      r->clientShotKey = "shot-" + std::to_string(i);
      r->clubTypeId = 1 + i % 14;
      auto& ball = r->ballDataDTO.emplace();
      ball.ballSpeed = 30.0f + static_cast<float>(i % 9) * 3.0f;
      ball.launchAngle = 30.0f - static_cast<float>(i % 9) * 2.0f;
      ball.totalSpin = 9000.0f - static_cast<float>(i % 9) * 700.0f;
      ball.launchDirection = static_cast<float>(i % 5) - 2.0f;
      r->unityShotDataDTO.emplace().targetLineAngle = 0.0f;
      records.push_back(r);
    }
  }
  ~Range() { fs::remove_all(folder); }
};

Range& TheRange() {
  static Range range;
  return range;
}

std::vector<std::unique_ptr<TrainingModeShot>> Shots() {
  std::vector<std::unique_ptr<TrainingModeShot>> shots;
  for (const auto& r : TheRange().records) shots.push_back(std::make_unique<TrainingModeShot>(r, engine::Vector3()));
  return shots;
}

// No cache: each shot simulated, its line built and written, as a first refresh does.
void BM_ResumedListNoCache(benchmark::State& state) {
  TheRange();
  std::int64_t points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* go = engine::GameObject::Create("Presentation");
    go->AddComponent<ShotSimulationCache>();
    auto* lines = go->AddComponent<TrainingModeShotLineCache>();
    auto* resimulator = go->AddComponent<ShotResimulator>();
    lines->ClearShotLineCache();
    auto shots = Shots();
    state.ResumeTiming();
    for (auto& shot : shots) {
      resimulator->ResimulateShotIfNeeded(*shot);
      auto line = TrainingModeShotLine::Create(*shot);
      points += static_cast<std::int64_t>(line->Points.size());
      lines->AddShotLine(shot->ClientShotKey(), line);
    }
    state.PauseTiming();
    engine::Object::DestroyImmediate(go);
    state.ResumeTiming();
  }
  state.counters["points_per_list"] = static_cast<double>(points) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResumedListNoCache)->Unit(benchmark::kMillisecond);

// Warm cache: the folder's 200 lines loaded and found by key; nothing simulated.
void BM_ResumedListWarmCache(benchmark::State& state) {
  TheRange();
  auto* go = engine::GameObject::Create("Presentation");
  go->AddComponent<ShotSimulationCache>();
  auto* lines = go->AddComponent<TrainingModeShotLineCache>();
  auto* resimulator = go->AddComponent<ShotResimulator>();
  lines->ClearShotLineCache();
  for (auto& shot : Shots()) {
    resimulator->ResimulateShotIfNeeded(*shot);
    lines->AddShotLine(shot->ClientShotKey(), TrainingModeShotLine::Create(*shot));
  }
  const auto shots = Shots();
  std::int64_t found = 0;
  for (auto _ : state) {
    lines->LoadCachedShotLines();
    for (const auto& shot : shots) found += lines->GetShotLine(shot->ClientShotKey()) ? 1 : 0;
  }
  engine::Object::DestroyImmediate(go);
  state.counters["lines_found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResumedListWarmCache)->Unit(benchmark::kMillisecond);

}  // namespace

TALVIK_BENCHMARK_MAIN();
