// The ball-speed wind during a playback: one frame of the shipped full drive's playback on the
// playback scene's ball with the wind riding on it, beside the same frame with the wind off;
// and the wind's own per-frame step on an object moving at a ball's speed.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "PlaybackRange.h"
#include "engine/core/Time.h"
#include "src/ballflight/wind/WindBySpeed.h"

namespace {

// Each iteration is one frame; a playback that ends is started again on a new ball.
void PlaybackFrame(benchmark::State& state, bool wind) {
  bench::PlaybackRange& r = bench::TheRange();
  r.ballWind->SetActive(wind);
  for (auto _ : state) {
    if (!r.driver->playbacks->AreAnyPlaybacksActive()) {
      state.PauseTiming();
      r.Play(r.withEffects, "driver.json");
      state.ResumeTiming();
    }
    bench::PlaybackRange::Frame();
  }
  while (r.driver->playbacks->AreAnyPlaybacksActive()) bench::PlaybackRange::Frame();
}

void BM_PlaybackFrameWithBallWind(benchmark::State& state) { PlaybackFrame(state, true); }
void BM_PlaybackFrameWithoutBallWind(benchmark::State& state) { PlaybackFrame(state, false); }
BENCHMARK(BM_PlaybackFrameWithBallWind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaybackFrameWithoutBallWind)->Unit(benchmark::kMicrosecond);

// The step alone: the object moves 1 m a frame, as a ball at 60 m/s.
void BM_BallWindStep(benchmark::State& state) {
  bench::PlaybackRange& r = bench::TheRange();
  r.ballWind->SetActive(true);
  auto* wind = r.ballWind->GetComponent<Talvik::Features::Wind::WindBySpeed>();
  engine::Transform* at = r.ballWind->transform();
  float z = 0;
  for (auto _ : state) {
    z += 1.0f;
    at->SetPosition({0, 10, z});
    wind->Step(bench::PlaybackRange::Dt);
    benchmark::DoNotOptimize(wind->currentVolume());
  }
}
BENCHMARK(BM_BallWindStep);

}  // namespace

TALVIK_BENCHMARK_MAIN()
