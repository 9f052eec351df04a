#pragma once

#include <memory>
#include <optional>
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

  // Where a played ball first comes down: the first collision the simulation recorded.
  struct Landing {
    float time = 0;  // seconds into the playback
    engine::Vector3 point;
  };
  static std::optional<Landing> FirstLanding(const Features::ShotSim::SimulationResult& result);

  // The last shot's result, its first landing and the game time its playback began, for the
  // camera, tools and tests.
  std::shared_ptr<Features::ShotSim::SimulationResult> LastResult;
  std::optional<Landing> LastLanding;
  float LastShotTime = 0;

  void OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _shotToken;
};

// A fixed follow camera. While the ball flies it stays behind and above the tee and turns to
// follow the ball, so the trail draws the whole flight; just before the first landing it cuts
// to a golfer's view a few metres short of where the ball comes down, to see what the landing
// raises; once the ball has been still for a moment it eases to a point just behind it, off
// the tee-to-pin line to the right. A ball far away is drawn larger so that it stays a few
// pixels wide.
class PlaybackFollowCamera final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.PlaybackFollowCamera")
 public:
  static constexpr float TeeBehind = 12.0f;   // metres behind the tee
  static constexpr float TeeAbove = 3.0f;     // metres above it
  // At rest, close and a little to the right, so the ball shows beside the trail's end.
  static constexpr float RestBehind = 2.5f;
  static constexpr float RestRight = 1.0f;
  static constexpr float RestAbove = 0.9f;
  // Beside the first landing: short of it, eyes up, cut to this long before the ball comes down.
  static constexpr float LandingShort = 6.0f;
  static constexpr float LandingAbove = 2.2f;
  static constexpr float LandingLead = 0.5f;
  static constexpr float StillSpeed = 0.05f;  // m/s under which the ball counts as still
  static constexpr float StillTime = 0.75f;   // seconds still before the camera moves to it
  static constexpr float Ease = 3.0f;         // per second
  static constexpr float MinBallPixels = 7.0f;

  // Scene data.
  PlaybackShotDriver* driver = nullptr;

  // Where the camera stands to watch a shot from the tee, and to look at a ball at rest.
  static engine::Vector3 TeeView(const engine::Vector3& tee, const engine::Vector3& along);
  static engine::Vector3 RestView(const engine::Vector3& ball, const engine::Vector3& along);
  static engine::Vector3 LandingView(const engine::Vector3& landing, const engine::Vector3& along);
  // The scale that draws a ball of `radius` at `distance` at least MinBallPixels wide.
  static float BallScale(float distance, float fieldOfView, int pixelHeight, float radius);

 protected:
  void LateUpdate() override;

 private:
  bool _placed = false;
  engine::Ref<Features::Ball::GolfBall> _ball;  // the ball followed, to tell a new one
  engine::Vector3 _lastBallPosition;
  float _stillFor = 0;
  bool _atLanding = false;  // cut to the landing view for this ball
};

// Registers the playback scene: the hole scene, the simulator, playbacks, balls with their
// impact effects, the driver and the follow camera.
void RegisterPlaybackScene();
// The playback scene's content, for scenes built on it.
PlaybackShotDriver* BuildPlaybackScene();

}  // namespace Talvik::Scenes
