// A dogleg line of 1k, 10k and 100k points: placing it, then the hole's probe grid, which asks
// the line for its distance once per grid cell (the load's share of a long line), and the
// line's queries on their own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "src/environment/features/HoleMapProbes.h"
#include "src/environment/layout/DoglegLine.h"

namespace {

using Talvik::Features::HoleMap::DoglegInfo;
using Talvik::Features::HoleMap::DoglegLine;
using Talvik::Features::HoleMap::HoleMapProbes;

// A winding centre line 400 m long across a 400 m map, whatever the number of points.
DoglegInfo Winding(int count) {
  DoglegInfo info;
  info.GlobalId = 1;
  info.DoglegPoints.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    info.DoglegPoints.emplace_back(60.0f * std::sin(t * 9.0f), -200.0f + 400.0f * t);
  }
  return info;
}

// No ground: each point's "no terrain" warning goes nowhere instead of to the terminal.
struct Scene {
  Scene() {
    sink = engine::Log::AddSink([](engine::LogType, std::string_view) {});
    engine::SceneManager::RegisterScene("Dogleg", [](engine::Scene&) {});
    engine::Runtime::Start("Dogleg");
  }
  ~Scene() {
    engine::Runtime::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Log::RemoveSink(sink);
  }
  int sink = 0;
};

DoglegLine* PlaceLine(const DoglegInfo& info) {
  auto* line = engine::GameObject::Create("DoglegLine")->AddComponent<DoglegLine>();
  line->_doglegPointPrefab = engine::MakePrefab("DoglegPoint", [](engine::GameObject&) {});
  line->Initialize(info);
  return line;
}

void BM_DoglegLineLoadWithProbeGrid(benchmark::State& state) {
  Scene scene;
  const DoglegInfo info = Winding(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DoglegLine* line = PlaceLine(info);
    auto* probes = engine::GameObject::Create("Probes")->AddComponent<HoleMapProbes>();
    probes->GenerateProbeGrid({400, 0, 400}, line);
    benchmark::DoNotOptimize(probes->Probes().size());
    state.PauseTiming();
    engine::Object::DestroyImmediate(probes->gameObject());
    engine::Object::DestroyImmediate(line->gameObject());
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DoglegLineLoadWithProbeGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity();

// One distance query on a line already placed, as a frame's caller would make it.
void BM_DoglegLineDistance(benchmark::State& state) {
  Scene scene;
  DoglegLine* line = PlaceLine(Winding(static_cast<int>(state.range(0))));
  float x = -150.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(line->DistanceToDoglegLine({x, 0.0f, 35.0f}));
    x = x > 150.0f ? -150.0f : x + 0.7f;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DoglegLineDistance)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

TALVIK_BENCHMARK_MAIN()
