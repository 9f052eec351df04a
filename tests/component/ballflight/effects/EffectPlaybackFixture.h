#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "src/ballflight/ball/TypicalGolfBallManager.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"
#include "src/shared/settings/GameSettings.h"

namespace Talvik::Test {

// The playback scene on the bundled target range as the scene builds it: its ball manager
// gives each ball's shipped impact effects the scene's audio pool and particle parent.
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
    // Sounds are off until the host turns them on.
    _soundWas = Shared::GameSettings::SoundEnabled();
    Shared::GameSettings::SetSoundEnabled(true);
  }
  void TearDown() override {
    Shared::GameSettings::SetSoundEnabled(_soundWas);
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

    manager = dynamic_cast<Features::Ball::TypicalGolfBallManager*>(driver->balls);
    effects = engine::GameObject::Find(Scenes::PlaybackEffects::ParticleParentName);
    if (!manager || !effects) return false;
    return true;
  }

  engine::NullAudioDevice& audio() { return static_cast<engine::NullAudioDevice&>(engine::Audio::device()); }

  // The shipped strike and impact sounds; the hole's ambience plays beside them.
  static bool IsImpactSound(const std::string& clip) {
    return clip.rfind("sounds/impact_", 0) == 0 || clip.rfind("sounds/club_", 0) == 0;
  }

  // One frame, noting the sounds started and the effect objects made in it.
  void RecordedFrame() {
    Frames(1);
    const auto& starts = audio().starts;
    for (; _soundsSeen < starts.size(); ++_soundsSeen)
      if (starts[_soundsSeen].gain > 0.0f && IsImpactSound(starts[_soundsSeen].clip))
        timeline.push_back({_frame, "sound " + starts[_soundsSeen].clip, {}});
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
  std::vector<Entry> timeline;

 private:
  bool _soundWas = false;
  std::size_t _soundsSeen = 0;
  std::map<int, bool> _effectsSeen;
  int _frame = 0;
};

}  // namespace Talvik::Test
