#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/shared/records/BaseFullShotDataDTO.h"

namespace Talvik::Scenes {

inline constexpr const char* PlaybackSceneName = "PlaybackScene";

// A test harness, not a mode of the product: each shot from the shot channel is simulated from
// the first tee toward the active pin, reported to the host and played back on a new ball.
class PlaybackShotDriver final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.PlaybackShotDriver")
 public:
  // Scene data.
  std::string holeUrl = "assets://TargetRange/Sample/Hole01.zip";
  Features::HoleMap::HoleMap* holeMap = nullptr;
  Features::ShotSim::ShotSimulator* simulator = nullptr;
  Features::ShotSim::SimPlaybackEngineProvider* playbacks = nullptr;
  Features::Ball::GolfBallManager* balls = nullptr;

  // The last shot's result and playback, for tools and tests.
  std::shared_ptr<Features::ShotSim::SimulationResult> LastResult;

  void OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _shotToken;
};

// Registers the playback scene: the hole scene, the simulator, playbacks, balls and the driver.
void RegisterPlaybackScene();

}  // namespace Talvik::Scenes
