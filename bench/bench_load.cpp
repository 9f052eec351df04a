// The whole load of the sample target range on the null device, in a fresh hole scene each
// time: serially (the baseline), and with the archive's Draco entries read ahead and their
// collision shapes built on the worker pool, in one run. Peak is the most heap in use during
// one load (C++ allocations and Bullet's own), above what was in use before it.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>

#include "bench/SampleHole.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/HoleScene.h"

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Count(long long delta) {
  const long long now = liveBytes.fetch_add(delta) + delta;
  long long peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

// Sized allocations keep their size in front, so frees can be counted too.
void* operator new(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (!block) throw std::bad_alloc();
  *block = size;
  Count(static_cast<long long>(size));
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
  Count(-static_cast<long long>(*reinterpret_cast<std::size_t*>(block)));
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {
// Bullet's shapes and trees come from its own allocator.
void* BulletAlloc(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (!block) return nullptr;
  *block = size;
  Count(static_cast<long long>(size));
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void BulletFree(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
  Count(-static_cast<long long>(*reinterpret_cast<std::size_t*>(block)));
  std::free(block);
}
}  // namespace

namespace {

using namespace Talvik;

struct Setup {
  Setup() {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    bench::UseSampleHole();
    engine::Log::AddSink([](engine::LogType, std::string_view) {});
    Scenes::RegisterHoleScene();
    if (!engine::Runtime::Start(Scenes::HoleSceneName)) std::abort();
  }
};

void BM_LoadSampleRange(benchmark::State& state) {
  static Setup setup;
  const bool parallel = state.range(0) != 0;
  long long peak = 0;
  bool failed = false;
  auto channel = Scenes::HoleMapChannel();
  auto token = channel->OnLoadHoleMapFailed.Add([&] { failed = true; });
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneManager::LoadSceneNow(Scenes::HoleSceneName);
    auto* holeMap = engine::FindObjectOfType<Features::HoleMap::HoleMap>();
    holeMap->Loader()->_parallelReading = parallel;
    const long long before = liveBytes.load();
    peakBytes.store(before);
    state.ResumeTiming();
    holeMap->LoadHole(bench::SampleHoleUrl);
    state.PauseTiming();
    peak = std::max(peak, peakBytes.load() - before);
    state.ResumeTiming();
  }
  channel->OnLoadHoleMapFailed.Remove(token);
  if (failed) state.SkipWithError("the sample range did not load");
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.SetLabel(parallel ? "read ahead, shapes built on the worker pool" : "serial (baseline)");
}
BENCHMARK(BM_LoadSampleRange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
