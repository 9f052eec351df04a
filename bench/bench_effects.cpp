// One playback of the shipped short drive on the bundled target range, frame by frame at 60 a
// second until the ball rests: with the shipped impact effects on the null devices (club
// strike, landing bursts and thuds, their particles simulated and rebuilt as billboards),
// beside the same playback on a ball without effects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "engine/host/HostPlugin.h"
#include "engine/io/PackagedFiles.h"
#include "src/ballflight/ball/TypicalGolfBallManager.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/ballflight/effects/ImpactFXAssets.h"
#include "src/ballflight/effects/PooledAudioSource.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/PrefabPool.h"

namespace {

using namespace Talvik;
using engine::GameObject;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The playback scene with the hole loaded and the drive simulated once; two ball managers,
// one whose balls carry the effects.
struct Range {
  Scenes::PlaybackShotDriver* driver = nullptr;
  Features::Ball::TypicalGolfBallManager* withEffects = nullptr;
  Features::Ball::TypicalGolfBallManager* without = nullptr;
  std::unique_ptr<engine::AudioMixer> mixer;

  Range() {
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    engine::HostPlugin::SetCallback([](const engine::HostCall& call) {
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
      return engine::HostValue::Void();
    });
    engine::HostMessages::InstallFrameHook();
    Scenes::RegisterAll();
    if (!engine::Runtime::Start(Scenes::FirstSceneName)) std::abort();
    engine::Runtime::Frame(1.0f / 60);
    const auto keys = nlohmann::json::parse(ReadText(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json"));
    const std::string password = keys.at("assets://TargetRange/Sample/Hole01.zip").get<std::string>();
    Features::HoleMap::HoleMapUtil::SetPasswordSource(
        [password](const std::string&) { return std::optional<std::string>(password); });
    bool loaded = false;
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Scenes::PlaybackSceneName);
    for (int i = 0; i < 900 && !loaded; ++i) engine::Runtime::Frame(1.0f / 60);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    driver = GameObject::Find("Playback")->GetComponent<Scenes::PlaybackShotDriver>();
    if (!loaded || !driver) std::abort();

    mixer = std::make_unique<engine::AudioMixer>("Master");
    mixer->AddGroup("Master", nullptr, "MasterVolume");
    Features::Effects::ImpactFXAssets::AddMixerGroups(*mixer);
    Features::Effects::ImpactFXAssets::RegisterTemplates();
    auto mappings = Features::Effects::ImpactFXAssets::LoadMappings(*mixer);
    GameObject* poolObject = GameObject::Create("Impact audio pool");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<Shared::PrefabPool>();
    pool->_prefab = engine::MakePrefab("Impact audio", [](GameObject& go) {
      go.AddComponent<Features::Effects::PooledAudioSource>();
    });
    poolObject->SetActive(true);
    withEffects = Manager("Balls with effects", mappings);
    withEffects->_audioSourcePool = pool;
    withEffects->_pfxParent = GameObject::Create("Impact effects")->transform();
    without = Manager("Balls", nullptr);

    driver->balls = without;
    engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed",
                                  ReadText(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/driver-short.json"));
    engine::Runtime::Frame(1.0f / 60);
    if (!driver->LastResult) std::abort();
    while (driver->playbacks->AreAnyPlaybacksActive()) engine::Runtime::Frame(1.0f / 60);
  }

  static Features::Ball::TypicalGolfBallManager* Manager(const char* name,
                                                          std::shared_ptr<Features::Effects::ImpactFXMappingsSO> fx) {
    auto* m = GameObject::Create(name)->AddComponent<Features::Ball::TypicalGolfBallManager>();
    m->_defaultBallTemplate = engine::MakePrefab(std::string(name) + " ball", [fx](GameObject& go) {
      go.SetLayer(static_cast<int>(Shared::Layers::Get().GolfBallLayer));
      go.AddComponent<Features::Ball::GolfBall>();
      if (fx) go.AddComponent<Features::Effects::ImpactFX>()->_impactFxMappings = fx;
    });
    return m;
  }
};

// Kept to the end of the process: the scene goes with the runtime's shutdown after the runs.
Range& TheRange() {
  static Range* range = new Range;
  return *range;
}

void Playback(benchmark::State& state, bool effects) {
  Range& r = TheRange();
  auto* manager = effects ? r.withEffects : r.without;
  int frames = 0;
  for (auto _ : state) {
    Features::Ball::GolfBall* ball = manager->CreateBall(r.driver->LastResult->Snapshots.front().Position, false);
    r.driver->playbacks->PlayOneShot(r.driver->LastResult, ball->transform());
    while (r.driver->playbacks->AreAnyPlaybacksActive()) {
      engine::Runtime::Frame(1.0f / 60);
      engine::Audio::Update(1.0f / 60);
      ++frames;
    }
    // The bursts of the last landings die out before the next playback.
    for (int i = 0; i < 180; ++i) {
      engine::Runtime::Frame(1.0f / 60);
      engine::Audio::Update(1.0f / 60);
    }
    frames += 180;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_DrivePlaybackWithEffects(benchmark::State& state) { Playback(state, true); }
void BM_DrivePlaybackWithoutEffects(benchmark::State& state) { Playback(state, false); }
BENCHMARK(BM_DrivePlaybackWithEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivePlaybackWithoutEffects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  engine::Runtime::Shutdown();
  benchmark::Shutdown();
  return 0;
}
