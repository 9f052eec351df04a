/*
 * Turns shots from the shot channel into simulated flights played on a ball, and films them.
 * BuildPlaybackScene wires hole, simulator, playbacks, balls and camera together; the driver
 * listens while enabled, and OnShot simulates, records the result and starts the playback. The
 * camera's LateUpdate then reads the driver's LastLanding and LastShotTime and the current ball to
 * pick its view. Both need a loaded hole: without a first tee and an active pin a shot is dropped
 * and the camera stays put.
 */
#include "src/scenes/PlaybackScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/GolfBallLook.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/HoleScoring.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Scenes {

using engine::GameObject;

void PlaybackShotDriver::Start() {
  if (holeMap) holeMap->LoadHole(holeUrl);
}

void PlaybackShotDriver::OnEnable() {
  // The handler captures this, so the token is kept for OnDisable to remove it.
  _shotToken = Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
      this, [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) { OnShot(shot); });
}

void PlaybackShotDriver::OnDisable() { Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(_shotToken); }

namespace {

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}
std::string Point(const engine::Vector3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

// Where the simulation puts the ball down and to rest, to check the pictures against.
void LogShot(const Features::ShotSim::SimulationResult& result,
             const std::optional<PlaybackShotDriver::Landing>& landing) {
  std::string line = "Playback scene: ";
  if (landing)
    line += "first landing at " + Seconds(landing->time) + " at " + Point(landing->point) + " on " +
            engine::EnumName(Shared::TerrainUtil::SampleTerrainType(landing->point)) + ", ";
  if (!result.Snapshots.empty())
    line += "at rest at " + Seconds(result.Snapshots.back().Time) + " at " + Point(result.Snapshots.back().Position);
  engine::Log::Info(line);
}

}  // namespace

void PlaybackShotDriver::OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) {
  if (!shot || !holeMap || !simulator || !playbacks || !balls) return;
  auto* tees = holeMap->TeeBoxes();
  auto* pins = holeMap->Pins();
  engine::Transform* tee = tees && tees->Count() > 0 ? tees->Item(0) : nullptr;
  engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
  if (!tee || !pin) {
    engine::Log::Warning("Playback scene: no hole loaded, shot dropped.");
    return;
  }
  // The ball is struck where the ball manager puts it down on the tee's ground.
  const engine::Vector3 t = tee->position();
  const engine::Vector3 ground(t.x, Shared::TerrainUtil::SampleTerrainHeight(t, t.y), t.z);
  // Simulation and new ball both use this start, so the flight begins exactly where the ball is
  // put.
  const engine::Vector3 start(t.x, Features::Ball::GolfBall::RestingHeightOnTerrain(ground), t.z);
  auto conditions = Features::ShotSim::ShotSimUtility::GetShotConditions(shot.get(), start, pin->position(),
                                                                         Shared::ShotPowerPenalty::None);
  if (!conditions) {
    engine::Log::Error("Unrecognized ShotData: " + shot->ToJSON());
    return;
  }
  LastResult = simulator->RunSingleSimulation(conditions, 4000, std::nullopt, false);
  if (!LastResult) return;
  GameModes::Training::SimulationResultExtensions::SendNotificationToNative(*LastResult, *shot);
  // Empty when the ball never collides; the camera then skips its landing view and waits for the
  // ball to lie still.
  LastLanding = FirstLanding(*LastResult);
  LogShot(*LastResult, LastLanding);
  // The earlier shot's playback ends before its ball goes, so nothing plays on a removed ball.
  for (Features::ShotSim::SimPlaybackEngine* playback : playbacks->ActivePlaybacks()) playback->Stop();
  Features::Ball::GolfBall* ball = balls->CreateBall(start, true);
  if (!ball) return;
  LastShotTime = engine::Time::time();
  playbacks->PlayOneShot(LastResult, ball->transform());
}

std::optional<PlaybackShotDriver::Landing> PlaybackShotDriver::FirstLanding(
    const Features::ShotSim::SimulationResult& result) {
  // Snapshots are searched in stored order and the first collision wins, so they must be in time
  // order. The time is the snapshot's, the point the event's own.
  for (const auto& snapshot : result.Snapshots)
    for (const auto& e : snapshot.PhysicsEvents)
      if (e.EventType == Features::ShotSim::PhysicsEventType::Collision) return Landing{snapshot.Time, e.ImpactPoint};
  return std::nullopt;
}

// `along` must be level and of length 1 for the distances to hold: a tee at (0, 0, 0) with along
// (0, 0, 1) is watched from (0, 3, -12).
engine::Vector3 PlaybackFollowCamera::TeeView(const engine::Vector3& tee, const engine::Vector3& along) {
  return tee - along * TeeBehind + engine::Vector3(0, TeeAbove, 0);
}

engine::Vector3 PlaybackFollowCamera::LandingView(const engine::Vector3& landing, const engine::Vector3& along) {
  return landing - along * LandingShort + engine::Vector3(0, LandingAbove, 0);
}

engine::Vector3 PlaybackFollowCamera::RestView(const engine::Vector3& ball, const engine::Vector3& along) {
  // Up cross a level unit vector is again a unit vector: along (0, 0, 1) gives right (1, 0, 0).
  const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::up(), along);
  return ball - along * RestBehind + right * RestRight + engine::Vector3(0, RestAbove, 0);
}

float PlaybackFollowCamera::BallScale(float distance, float fieldOfView, int pixelHeight, float radius) {
  // Written as !(distance > 0) so that NaN also ends here; 1 leaves the ball at its real size.
  if (pixelHeight <= 0 || radius <= 0 || !(distance > 0)) return 1.0f;
  // The view's height in metres at this distance, divided by its pixels. At 100 m, 50 degrees and
  // 1000 pixels that is 0.093 m per pixel, so 7 pixels need 0.65 m and a ball of radius 0.02 is
  // scaled about 16 times; at 5 m the ratio is under 1 and the real size stays.
  const float metresPerPixel = 2.0f * distance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) / pixelHeight;
  return std::max(1.0f, MinBallPixels * metresPerPixel / (2.0f * radius));
}

void PlaybackFollowCamera::LateUpdate() {
  if (!driver || !driver->holeMap) return;
  auto* tees = driver->holeMap->TeeBoxes();
  auto* pins = driver->holeMap->Pins();
  engine::Transform* tee = tees && tees->Count() > 0 ? tees->Item(0) : nullptr;
  engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
  if (!tee || !pin) return;  // no hole yet
  engine::Vector3 along = pin->position() - tee->position();
  along.y = 0;
  // With the pin straight above, below or on the tee there is no level direction to normalize, so
  // +z stands in.
  along = along.magnitude() > 1e-3f ? along.normalized() : engine::Vector3(0, 0, 1);

  Features::Ball::GolfBall* ball = driver->balls ? driver->balls->CurrentBall() : nullptr;
  const float dt = engine::Time::deltaTime();
  engine::Vector3 wanted = TeeView(tee->position(), along);
  engine::Vector3 aim = tee->position() + along * 80.0f;  // down the range before a shot
  if (ball) {
    const engine::Vector3 p = ball->transform()->position();
    // A new ball starts its history at its own position; otherwise the jump from the old ball's
    // resting place would count as speed. `_placed` is left alone, so the camera glides back to
    // the tee view.
    if (_ball.get() != ball) {
      _ball = engine::Ref<Features::Ball::GolfBall>(ball);
      _lastBallPosition = p;
      _stillFor = 0;
      _atLanding = false;
    }
    // A frame with no elapsed time gives speed 0 and adds 0 below, so it leaves the still time
    // unchanged.
    const float speed = dt > 0 ? (p - _lastBallPosition).magnitude() / dt : 0.0f;
    _lastBallPosition = p;
    _stillFor = speed < StillSpeed ? _stillFor + dt : 0.0f;
    // The distance test keeps a ball waiting on the tee from counting as at rest.
    const bool atRest = _stillFor >= StillTime && (p - tee->position()).magnitude() > RestBehind;
    const auto& landing = driver->LastLanding;
    // LastShotTime is when the playback began and landing->time counts from there: a landing at
    // 6.2 s makes this true from 5.7 s on.
    const bool nearLanding =
        landing && engine::Time::time() - driver->LastShotTime >= landing->time - LandingLead;
    // Rest is tested first because a landing stays near once its time has come.
    if (atRest) wanted = RestView(p, along);
    else if (nearLanding) wanted = LandingView(landing->point, along);
    if (nearLanding && !atRest && !_atLanding) {
      _atLanding = true;
      _placed = false;  // a cut, not a glide across the range
      engine::Log::Info("Playback camera: beside the first landing at " + Seconds(landing->time));
    }
    aim = p;
  }
  engine::Transform* self = transform();
  if (!_placed) {
    self->SetPosition(wanted);
    _placed = true;
  } else {
    // The share of the way covered depends on time, not on frame rate: one step of 1/30 s and two
    // of 1/60 s both cover about 9.5%.
    const float t = 1.0f - std::exp(-Ease * dt);
    self->SetPosition(self->position() + (wanted - self->position()) * t);
  }
  self->LookAt(aim);

  if (!ball) return;
  auto* lens = GetComponent<engine::VirtualCamera>();
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* look = ball->transform()->Find(Features::Ball::GolfBallLook::MeshChildName);
  if (!lens || !camera || !look) return;
  // The mesh child is scaled, not the ball's own transform, which the playback was given to move.
  // `aim` is the ball's position here.
  const float scale = BallScale((aim - self->position()).magnitude(), lens->lens.fieldOfView, camera->pixelHeight(),
                                Features::Ball::GolfBall::TypicalBallRadius);
  look->SetLocalScale(engine::Vector3(scale, scale, scale));
}

PlaybackShotDriver* BuildPlaybackScene() {
  // The hole comes first: its map and mixer are passed to the pieces built below.
  HoleScene hole = BuildHoleScene();
  GameObject* root = GameObject::Create("Playback");
  auto* driver = root->AddComponent<PlaybackShotDriver>();
  driver->holeMap = hole.holeMap;
  driver->simulator = BuildShotSimulator();
  BuildHoleScoring(hole.holeMap);
  GameObject* playbackObject = GameObject::Create("SimPlaybackEngineProvider", root->transform());
  driver->playbacks = playbackObject->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  driver->balls = BuildPlaybackEffects(root->transform(), *hole.mixer).balls;

  // A virtual camera placed by code, filmed by the persistent main camera's rig.
  GameObject* cameraObject = GameObject::Create("PlaybackCamera", root->transform());
  auto* camera = cameraObject->AddComponent<engine::VirtualCamera>();
  camera->lens = {50, 0.1f, 3000};
  camera->priority = 10;
  cameraObject->AddComponent<PlaybackFollowCamera>()->driver = driver;
  return driver;
}

void RegisterPlaybackScene() {
  engine::SceneManager::RegisterScene(PlaybackSceneName, [](engine::Scene&) { BuildPlaybackScene(); });
}

}  // namespace Talvik::Scenes
