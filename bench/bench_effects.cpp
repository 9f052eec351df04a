// One drive-length playback (10 s at 60 frames a second: the club strike, five bounces on the
// fairway and the roll) with the impact effects on the null devices, beside the same frames
// without them. The burst templates are the shipped ones, so their particles are simulated
// and rebuilt as billboards every frame they live.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/PackagedFiles.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/ballflight/effects/ImpactFXAssets.h"
#include "src/ballflight/effects/PooledAudioSource.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/PrefabPool.h"

namespace {

using namespace Talvik;
using engine::GameObject;
using engine::Vector3;

struct Scene {
  Features::Effects::ImpactFX* fx = nullptr;
  engine::Collider* ground = nullptr;
  std::unique_ptr<engine::AudioMixer> mixer;
};

Scene Build(bool effects) {
  engine::Runtime::Shutdown();
  engine::Time::Reset();
  engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
  Scene s;
  Shared::Layers::Get();
  auto mesh = std::make_shared<engine::Mesh>("fairway");
  mesh->SetVertices({{-50, 0, -10}, {50, 0, -10}, {-50, 0, 300}, {50, 0, 300}});
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  GameObject* fairway = GameObject::Create("Fairway");
  fairway->SetLayer(engine::LayerMask::NameToLayer("TerrainType"));
  fairway->SetTag("Fairway");
  s.ground = fairway->AddComponent<engine::MeshCollider>();
  static_cast<engine::MeshCollider*>(s.ground)->SetSharedMesh(mesh);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  if (!effects) return s;

  s.mixer = std::make_unique<engine::AudioMixer>("Master");
  s.mixer->AddGroup("Master", nullptr, "MasterVolume");
  Features::Effects::ImpactFXAssets::AddMixerGroups(*s.mixer);
  Features::Effects::ImpactFXAssets::RegisterTemplates();
  GameObject* poolGo = GameObject::Create("Audio pool");
  poolGo->SetActive(false);
  auto* pool = poolGo->AddComponent<Shared::PrefabPool>();
  pool->_prefab = engine::MakePrefab("Impact audio", [](GameObject& root) {
    root.AddComponent<Features::Effects::PooledAudioSource>();
  });
  poolGo->SetActive(true);
  GameObject* ball = GameObject::Create("Ball");
  s.fx = ball->AddComponent<Features::Effects::ImpactFX>();
  s.fx->_impactFxMappings = Features::Effects::ImpactFXAssets::LoadMappings(*s.mixer);
  s.fx->BallImpactAudioSourcePool = pool;
  s.fx->PfxParent = GameObject::Create("Effects")->transform();
  return s;
}

void Playback(benchmark::State& state, bool effects) {
  if (!engine::PackagedFiles::IsInitialised()) engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  const int bounceFrames[] = {360, 420, 462, 492, 512};
  const float bounceSpeeds[] = {24.0f, 16.0f, 10.0f, 6.0f, 3.0f};
  for (auto _ : state) {
    state.PauseTiming();
    Scene s = Build(effects);
    Features::ShotSim::SimulationResult sim;
    sim.Snapshots.emplace_back();
    state.ResumeTiming();
    if (s.fx) s.fx->OnSimPlaybackStart(sim);
    int next = 0;
    for (int frame = 0; frame < 600; ++frame) {
      if (s.fx && next < 5 && frame == bounceFrames[next]) {
        Features::ShotSim::PhysicsEvent e;
        e.OtherCollider = s.ground;
        e.ImpactNormal = Vector3::up();
        e.ImpactVelocity = Vector3(0, -bounceSpeeds[next], 20);
        e.ImpactSpeed = bounceSpeeds[next];
        e.ImpactPoint = Vector3(0, 0, 200.0f + 10.0f * next);
        s.fx->OnSimPlaybackPhysicsEvent(sim, e);
        ++next;
      }
      engine::Runtime::Frame(1.0f / 60);
      engine::Audio::Update(1.0f / 60);
    }
  }
  engine::Runtime::Shutdown();
}

void BM_DrivePlaybackWithEffects(benchmark::State& state) { Playback(state, true); }
void BM_DrivePlaybackWithoutEffects(benchmark::State& state) { Playback(state, false); }
BENCHMARK(BM_DrivePlaybackWithEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivePlaybackWithoutEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
