// Playback frames of an 80 s shot: the engine's per-frame cost, then with the ball's trail
// drawn (rebuilt every frame), beside a bare frame with nothing playing (the loop's own cost).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"

namespace {

using namespace Talvik::Features;

// 4000 steps of 0.02 s with a collision every 100th, as a long drive with bounces records.
std::shared_ptr<ShotSim::SimulationResult> LongShot() {
  auto sim = std::make_shared<ShotSim::SimulationResult>();
  for (int i = 0; i < 4000; ++i) {
    ShotSim::SimulationSnapshot s;
    s.ParentSim = sim.get();
    s.Time = 0.02f * static_cast<float>(i);
    s.Position = engine::Vector3(0.0f, 10.0f, 0.07f * static_cast<float>(i));
    if (i % 100 == 0) s.PhysicsEvents.emplace_back();
    sim->Snapshots.push_back(std::move(s));
  }
  sim->Duration = sim->Snapshots.back().Time;
  return sim;
}

void Run(benchmark::State& state, bool playing, bool trail) {
  engine::Runtime::Shutdown();
  engine::Time::Reset();
  auto* provider = engine::GameObject::Create("Playbacks")->AddComponent<ShotSim::SimPlaybackEngineProvider>();
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  engine::TrailRenderer* trailRenderer = trail ? ball->AddComponent<engine::TrailRenderer>() : nullptr;
  if (trailRenderer) trailRenderer->time = 1e9f;  // the whole flight stays drawn
  auto sim = LongShot();
  for (auto _ : state) {
    state.PauseTiming();
    if (playing && !provider->AreAnyPlaybacksActive()) {
      if (trailRenderer) trailRenderer->Clear();  // a new ball per shot
      provider->PlayOneShot(sim, ball->transform());
    }
    state.ResumeTiming();
    engine::Runtime::Frame(1.0f / 60.0f);
  }
  engine::Runtime::Shutdown();
}

void BM_PlaybackFrame(benchmark::State& state) { Run(state, true, false); }
void BM_PlaybackFrameWithTrail(benchmark::State& state) { Run(state, true, true); }
void BM_IdleFrame(benchmark::State& state) { Run(state, false, false); }

BENCHMARK(BM_PlaybackFrame);
BENCHMARK(BM_PlaybackFrameWithTrail);
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
