// The ocean mask and flow pipeline on the seaside sample hole: the land captured from above,
// six compute passes, the blur copy and the beach pass; GL compute beside the C++ reference.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/SeasideHole.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "src/environment/water/OceanMaskGenerator.h"
#include "src/environment/water/WaterTemplates.h"

namespace {

using Talvik::Features::Water::OceanMaskGenerator;
using Talvik::Features::Water::WaterTemplates;

// Runs the set-up once and remembers the outcome, including failure: after a null result no later
// benchmark tries again.
OceanMaskGenerator* Generator() {
  static OceanMaskGenerator* generator = [] {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    // A device that offers no compute support is treated like a missing device.
    if (!engine::Graphics::InitDevice(request) || !engine::Graphics::device().compute()) return (OceanMaskGenerator*)nullptr;
    if (!seaside::LoadTerrain(TALVIK_PACKAGED_DIR, TALVIK_SOURCE_DIR)) return (OceanMaskGenerator*)nullptr;
    // Has to come before the load below, which looks the generator up by its template path.
    WaterTemplates::RegisterAll();
    auto* go = engine::Instantiate(engine::Resources::Load(WaterTemplates::OceanMaskGeneratorPath));
    return go->GetComponent<OceanMaskGenerator>();
  }();
  return generator;
}

// Both benchmarks share one generator and one terrain, so only the compute path differs between
// them.
void Pipeline(benchmark::State& state, bool cpu) {
  OceanMaskGenerator* g = Generator();
  if (!g) {
    state.SkipWithError("no GL compute device or no seaside sample hole (build talvik_sample_holes)");
    return;
  }
  // This switch outlives the function, so it is set after the early return and put back after the
  // loop; otherwise a later benchmark could run on the wrong path.
  engine::ComputeShader::ForceCpuReference(cpu);
  for (auto _ : state) {
    g->GenerateOceanMask();
    // Waits for the GPU, so its work falls inside the iteration that issued it.
    engine::Graphics::device().Finish();
    engine::Runtime::ProcessDestroyQueue();  // the capture camera of the run
    benchmark::DoNotOptimize(g->flowTexture().get());
  }
  engine::ComputeShader::ForceCpuReference(false);
}

void BM_OceanMaskAndFlow_GlCompute(benchmark::State& state) { Pipeline(state, false); }
void BM_OceanMaskAndFlow_CpuReference(benchmark::State& state) { Pipeline(state, true); }
BENCHMARK(BM_OceanMaskAndFlow_GlCompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OceanMaskAndFlow_CpuReference)->Unit(benchmark::kMillisecond);

}  // namespace

TALVIK_BENCHMARK_MAIN()
