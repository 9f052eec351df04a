// One playback of a shipped drive on the bundled target range, frame by frame at 60 a second
// until the ball rests and the last bursts have died out: on the playback scene's own balls
// (club strike, landing bursts and thuds with their particles, pitch marks, the ball-speed
// wind) on the null devices, beside the same playback on a bare ball with the wind off.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "PlaybackRange.h"

namespace {

const char* const kShots[] = {"driver-short.json", "driver.json"};

void Playback(benchmark::State& state, bool effects) {
  bench::PlaybackRange& r = bench::TheRange();
  const std::string shot = kShots[state.range(0)];
  r.ballWind->SetActive(effects);
  int frames = 0;
  for (auto _ : state) {
    r.Play(effects ? r.withEffects : r.bare, shot);
    while (r.driver->playbacks->AreAnyPlaybacksActive()) {
      bench::PlaybackRange::Frame();
      ++frames;
    }
    // The bursts of the last landings die out before the next playback.
    for (int i = 0; i < 180; ++i) bench::PlaybackRange::Frame();
    frames += 180;
  }
  state.SetLabel(shot);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_DrivePlaybackWithEffects(benchmark::State& state) { Playback(state, true); }
void BM_DrivePlaybackWithoutEffects(benchmark::State& state) { Playback(state, false); }
BENCHMARK(BM_DrivePlaybackWithEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivePlaybackWithoutEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

TALVIK_BENCHMARK_MAIN()
