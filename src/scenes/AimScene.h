#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/shared/records/BaseFullShotDataDTO.h"
#include "src/views/cameras/ShotCameras.h"
#include "src/views/cameras/TargetingCameraController.h"
#include "src/views/targeting/ShotTargeter.h"

namespace Talvik::Scenes {

inline constexpr const char* AimSceneName = "AimScene";
// The same harness with the map view, shown by `send MapView ToggleMapView True`.
inline constexpr const char* AimMapSceneName = "AimMapScene";

// A test harness, not a mode of the product: on the sample target range a ball is staged on the
// first tee, the aim set half way to the end of the first dogleg and the targeting camera
// looks down it; each shot from the shot channel flies from the ball towards the aim with the
// shot cameras, and 2 s after its playback the next ball replaces it at the same aim. It logs each
// change of the live camera, the end of each playback and the aim after each drag.
class AimHarnessDriver final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.AimHarnessDriver")
 public:
  static constexpr float NextBallDelay = 2;

  // Scene data.
  Features::HoleMap::HoleMap* holeMap = nullptr;
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeMapChannel;
  Features::ShotSim::ShotSimulator* simulator = nullptr;
  Features::ShotSim::SimPlaybackEngineProvider* playbacks = nullptr;
  Features::Ball::GolfBallManager* balls = nullptr;
  engine::Ref<Features::Targeting::ShotTargeter> targeter;
  engine::Ref<Features::Cameras::TargetingCameraController> targetingCamera;
  engine::Ref<Features::Cameras::ShotCamerasOrchestrator> shotCameras;

  void OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot);
  // Stages the next ball on the first tee; the aim is kept once one is set.
  void StageBall();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetTargeterActive(bool active);
  void LogAim() const;
  engine::Routine NextBallAfter(float seconds);

  engine::Ref<Features::Ball::GolfBall> _ball;
  engine::Ref<Features::Ball::GolfBall> _flown;  // the last shot's, at rest once its playback is over
  bool _hasTarget = false;
  engine::Vector3 _target;
  engine::EventToken _shotToken, _loadToken, _cameraToken, _aimToken;
};

// The shot-targeter object: model, facade and provider; the touch child; the marker tagged
// "ShotTarget"; the distance panel on its own canvas.
Features::Targeting::ShotTargeter* BuildShotTargeter(const std::shared_ptr<Features::HoleMap::HoleMapChannelSO>& channel);

// The aim's cameras: the targeting camera (a pivot that stands on the ball, its virtual camera
// and look-at point) and the shot cameras under their orchestrator, which look from where the
// targeting camera stood when the shot was struck.
struct AimCameraRig {
  Features::Cameras::TargetingCameraController* targeting = nullptr;
  Features::Cameras::ShotCamerasOrchestrator* shotCameras = nullptr;
};
AimCameraRig BuildAimCameraRig();

// Registers the "AimScene" harness.
void RegisterAimScene();

}  // namespace Talvik::Scenes
