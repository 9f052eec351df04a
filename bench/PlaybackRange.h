// The playback scene on the bundled target range with the hole loaded, for the playback
// benchmarks: the scene's own ball manager (balls with impact effects and pitch marks) beside
// a manager of bare balls, and the shipped drives simulated once each.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "engine/host/HostPlugin.h"
#include "engine/io/PackagedFiles.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/TypicalGolfBallManager.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"
#include "src/shared/util/Layers.h"

namespace bench {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The constructor brings up the runtime, loads the hole and plays each shipped shot to its end, so
// a benchmark begins with no playback active and a result to replay under each file name.
struct PlaybackRange {
  static constexpr float Dt = 1.0f / 60;

  // The raw pointers here are borrowed from the running scene: they do not keep their objects
  // alive and must not be used after the runtime shuts down.
  Talvik::Scenes::PlaybackShotDriver* driver = nullptr;
  Talvik::Features::Ball::GolfBallManager* withEffects = nullptr;  // the scene's
  Talvik::Features::Ball::TypicalGolfBallManager* bare = nullptr;
  engine::GameObject* ballWind = nullptr;
  std::map<std::string, std::shared_ptr<Talvik::Features::ShotSim::SimulationResult>> results;

  PlaybackRange() {
    using namespace Talvik;
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    // With no host app behind the benchmark, this callback answers for it: `getInstance` yields
    // object 1, other calls that expect a string yield null, and the rest yield void.
    engine::HostPlugin::SetCallback([](const engine::HostCall& call) {
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
      return engine::HostValue::Void();
    });
    engine::HostMessages::InstallFrameHook();
    Scenes::RegisterAll();
    if (!engine::Runtime::Start(Scenes::FirstSceneName)) std::abort();
    engine::Runtime::Frame(Dt);
    const auto keys = nlohmann::json::parse(ReadText(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json"));
    const std::string password = keys.at("assets://TargetRange/Sample/Hole01.zip").get<std::string>();
    // The source is called after this constructor has returned, so the lambda holds its own copy
    // of the password. It ignores its argument and gives the same password for whatever it is
    // asked.
    Features::HoleMap::HoleMapUtil::SetPasswordSource(
        [password](const std::string&) { return std::optional<std::string>(password); });
    bool loaded = false;
    // The handler writes to a local by reference, so it has to be removed before the constructor
    // returns.
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Scenes::PlaybackSceneName);
    // The wait ends as soon as the hole is in, and after 900 frames of 1/60 s, 15 seconds of
    // engine time, at the latest.
    for (int i = 0; i < 900 && !loaded; ++i) engine::Runtime::Frame(Dt);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    engine::GameObject* root = engine::GameObject::Find("Playback");
    driver = root ? root->GetComponent<Scenes::PlaybackShotDriver>() : nullptr;
    ballWind = engine::GameObject::Find(Scenes::PlaybackEffects::BallWindName);
    if (!loaded || !driver || !ballWind) std::abort();
    withEffects = driver->balls;
    bare = engine::GameObject::Create("Bare balls")->AddComponent<Features::Ball::TypicalGolfBallManager>();
    // The template carries just a layer and the ball component, which leaves impact effects and
    // pitch marks out of what this manager's balls cost.
    bare->_defaultBallTemplate = engine::MakePrefab("Bare ball", [](engine::GameObject& go) {
      go.SetLayer(static_cast<int>(Shared::Layers::Get().GolfBallLayer));
      go.AddComponent<Features::Ball::GolfBall>();
    });
    for (const char* shot : {"driver-short.json", "driver.json"}) {
      // Queued here and handled in the frame that follows, so the result can be read only after
      // that frame.
      engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed",
                                    ReadText(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/" + shot));
      engine::Runtime::Frame(Dt);
      if (!driver->LastResult) std::abort();
      // The map shares ownership of the result, which keeps the first shot's alive once the driver
      // has moved on to the second.
      results[shot] = driver->LastResult;
      while (driver->playbacks->AreAnyPlaybacksActive()) Frame();
    }
  }

  // Audio is stepped apart from the runtime and by the same time, so one call is a whole frame of
  // both.
  static void Frame() {
    engine::Runtime::Frame(Dt);
    engine::Audio::Update(Dt);
  }

  // A new ball from `balls` on the shot's tee, its playback started.
  void Play(Talvik::Features::Ball::GolfBallManager* balls, const std::string& shot) {
    // `at` throws for a name the constructor did not simulate; only "driver-short.json" and
    // "driver.json" are there.
    const auto& result = results.at(shot);
    Talvik::Features::Ball::GolfBall* ball = balls->CreateBall(result->Snapshots.front().Position, false);
    driver->playbacks->PlayOneShot(result, ball->transform());
  }
};

// Kept to the end of the process: the scene goes with the runtime's shutdown after the runs.
inline PlaybackRange& TheRange() {
  // The first call pays for all the loading, so callers fetch the range before their timed loop
  // starts.
  static PlaybackRange* range = new PlaybackRange;
  return *range;
}

}  // namespace bench
