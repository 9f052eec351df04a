// One 1280x720 frame of the sample target range's terrain on the GL device:
// with the terrain, water and sky shaders, and with every layer in one flat
// unlit colour as the baseline (same meshes, same draws, the cheapest shading).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "bench/GlSampleScene.h"
#include "tests/fixtures/SampleHoleScene.h"

namespace {

bool SetUpScene(benchmark::State& state, bool flat) {
  auto* cam = talvik_bench::SetUpGlSampleScene(state, "BenchRender", flat);
  if (!cam) return false;
  if (flat) cam->clearFlags = engine::CameraClearFlags::SolidColor;
  // The first frame compiles the shaders and uploads the meshes.
  engine::RenderPipeline::RenderFrame();
  engine::Graphics::device().Finish();
  return true;
}

void Frame(benchmark::State& state, bool flat) {
  if (!SetUpScene(state, flat)) return;
  for (auto _ : state) {
    engine::RenderPipeline::RenderFrame();
    engine::Graphics::device().Finish();
  }
  state.SetItemsProcessed(state.iterations());
  engine::Runtime::Shutdown();
  engine::Graphics::SetDevice(nullptr);
}

void BM_SampleHoleFrameTerrainShaders(benchmark::State& state) { Frame(state, false); }
void BM_SampleHoleFrameFlatUnlit(benchmark::State& state) { Frame(state, true); }

BENCHMARK(BM_SampleHoleFrameTerrainShaders)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleHoleFrameFlatUnlit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
