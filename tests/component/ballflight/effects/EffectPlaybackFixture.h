#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "src/ballflight/ball/TypicalGolfBallManager.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/ballflight/effects/ImpactFXAssets.h"
#include "src/ballflight/effects/PooledAudioSource.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"

namespace Talvik::Test {

// The playback scene on the bundled target range, its balls made by the playing scenes' ball
// manager from a template that carries the shipped impact effects.
class EffectPlaybackTest : public SimTest {
 public:
  struct Entry {
    int frame;
    std::string what;  // "sound clip" or "effect name"
    engine::Vector3 at;
  };

 protected:
  void SetUp() override {
    SimTest::SetUp();
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
  }
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
  }

  static std::string ShippedShot(const char* name) {
    std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // False when the hole did not load.
  bool LoadRangeWithEffects() {
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    Scenes::RegisterAll();
    if (!engine::Runtime::Start(Scenes::FirstSceneName)) return false;
    Frames(1);
    SampleHole::Open(_zip);  // the sample's password, after the first scene wired the host's
    _zip.reset();
    bool loaded = false;
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Scenes::PlaybackSceneName);
    Frames(2);
    engine::GameObject* root = engine::GameObject::Find("Playback");
    driver = root ? root->GetComponent<Scenes::PlaybackShotDriver>() : nullptr;
    for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    if (!loaded || !driver) return false;

    mixer = std::make_unique<engine::AudioMixer>("Master");
    mixer->AddGroup("Master", nullptr, "MasterVolume");
    Features::Effects::ImpactFXAssets::AddMixerGroups(*mixer);
    Features::Effects::ImpactFXAssets::RegisterTemplates();
    auto mappings = Features::Effects::ImpactFXAssets::LoadMappings(*mixer);
    if (!mappings) return false;

    engine::GameObject* poolObject = engine::GameObject::Create("Impact audio pool");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<Shared::PrefabPool>();
    pool->_prefab = engine::MakePrefab("Impact audio", [](engine::GameObject& go) {
      go.AddComponent<Features::Effects::PooledAudioSource>();
    });
    poolObject->SetActive(true);
    effects = engine::GameObject::Create("Impact effects");

    manager = engine::GameObject::Create("Balls")->AddComponent<Features::Ball::TypicalGolfBallManager>();
    manager->_defaultBallTemplate = engine::MakePrefab("Effect ball", [mappings](engine::GameObject& go) {
      go.SetTag("Ball");
      go.SetLayer(static_cast<int>(Shared::Layers::Get().GolfBallLayer));
      go.AddComponent<Features::Ball::GolfBall>();
      go.AddComponent<Features::Effects::ImpactFX>()->_impactFxMappings = mappings;
    });
    manager->_audioSourcePool = pool;
    manager->_pfxParent = effects->transform();
    driver->balls = manager;
    return true;
  }

  engine::NullAudioDevice& audio() { return static_cast<engine::NullAudioDevice&>(engine::Audio::device()); }

  // One frame, noting the sounds started and the effect objects made in it.
  void RecordedFrame() {
    Frames(1);
    const auto& starts = audio().starts;
    for (; _soundsSeen < starts.size(); ++_soundsSeen)
      if (starts[_soundsSeen].gain > 0.0f) timeline.push_back({_frame, "sound " + starts[_soundsSeen].clip, {}});
    for (const auto& child : effects->Children()) {
      if (!_effectsSeen.emplace(child->GetInstanceID(), true).second) continue;
      timeline.push_back({_frame, "effect " + child->name(), child->transform()->position()});
    }
    ++_frame;
  }

  // Sends the shot and records frames until its playback has ended (or the limit).
  void PlayShot(const char* file, int extraFrames = 30) {
    engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot(file));
    RecordedFrame();
    for (int i = 0; i < 60 * 60 && driver->playbacks->AreAnyPlaybacksActive(); ++i) RecordedFrame();
    for (int i = 0; i < extraFrames; ++i) RecordedFrame();
  }

  Scenes::PlaybackShotDriver* driver = nullptr;
  Features::Ball::TypicalGolfBallManager* manager = nullptr;
  engine::GameObject* effects = nullptr;
  std::unique_ptr<engine::AudioMixer> mixer;
  std::vector<Entry> timeline;

 private:
  std::size_t _soundsSeen = 0;
  std::map<int, bool> _effectsSeen;
  int _frame = 0;
};

}  // namespace Talvik::Test
