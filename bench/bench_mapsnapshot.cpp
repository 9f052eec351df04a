// One full set of map snapshots (main, closeup and bare, 4096 x 4096 each) of the sample
// target range on the GL device, beside one ordinary 1280x720 frame of the same scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/shared/render/RenderTexturePool.h"
#include "bench/GlSampleScene.h"
#include "tests/fixtures/SampleHoleScene.h"

namespace {

Talvik::Features::MapView::MapSnapshot* snapshot = nullptr;

bool SetUpScene(benchmark::State& state) {
  if (!talvik_bench::SetUpGlSampleScene(state, "BenchSnapshot", false)) return false;
  snapshot = Talvik::Scenes::BuildMapSnapshotRig(std::make_shared<Talvik::Features::HoleMap::HoleMapChannelSO>()).snapshot;
  // The first frame and the first snapshots compile the shaders, upload the meshes and make the textures.
  engine::RenderPipeline::RenderFrame();
  snapshot->TakeSnapshots({0, 0, 200}, true, true, true);
  engine::Graphics::device().Finish();
  return true;
}

void TearDownScene() {
  engine::Runtime::Shutdown();
  Talvik::Shared::RenderTexturePool::Reset();
  engine::Graphics::SetDevice(nullptr);
}

void BM_SampleHoleTakeSnapshots(benchmark::State& state) {
  if (!SetUpScene(state)) return;
  for (auto _ : state) {
    snapshot->TakeSnapshots({0, 0, 200}, true, true, true);
    engine::Graphics::device().Finish();
  }
  state.SetItemsProcessed(state.iterations());
  TearDownScene();
}

void BM_SampleHoleFrame1280x720(benchmark::State& state) {
  if (!SetUpScene(state)) return;
  for (auto _ : state) {
    engine::RenderPipeline::RenderFrame();
    engine::Graphics::device().Finish();
  }
  state.SetItemsProcessed(state.iterations());
  TearDownScene();
}

BENCHMARK(BM_SampleHoleTakeSnapshots)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleHoleFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
