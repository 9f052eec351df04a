#include "src/scenes/PlaybackScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Scenes {

using engine::GameObject;

void PlaybackShotDriver::Start() {
  if (holeMap) holeMap->LoadHole(holeUrl);
}

void PlaybackShotDriver::OnEnable() {
  _shotToken = Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
      this, [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& shot) { OnShot(shot); });
}

void PlaybackShotDriver::OnDisable() { Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(_shotToken); }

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
  // A resting ball sits one radius above the tee's ground.
  const engine::Vector3 t = tee->position();
  const engine::Vector3 start(
      t.x, Shared::TerrainUtil::SampleTerrainHeight(t, t.y) + Features::Ball::GolfBall::TypicalBallRadius, t.z);
  auto conditions = Features::ShotSim::ShotSimUtility::GetShotConditions(shot.get(), start, pin->position(),
                                                                         Shared::ShotPowerPenalty::None);
  if (!conditions) {
    engine::Log::Error("Unrecognized ShotData: " + shot->ToJSON());
    return;
  }
  LastResult = simulator->RunSingleSimulation(conditions, 4000, std::nullopt, false);
  if (!LastResult) return;
  GameModes::Training::SimulationResultExtensions::SendNotificationToNative(*LastResult, *shot);
  Features::Ball::GolfBall* ball = balls->CreateBall(start, false);
  if (ball) playbacks->PlayOneShot(LastResult, ball->transform());
}

namespace {

engine::PrefabRef BallTemplate() {
  return engine::MakePrefab("GolfBall", [](GameObject& root) {
    root.SetTag("Ball");
    root.SetLayer(static_cast<int>(Shared::Layers::Get().GolfBallLayer));
    root.AddComponent<engine::MeshFilter>();
    auto* mesh = root.AddComponent<engine::MeshRenderer>();
    auto white = std::make_shared<engine::Material>("Unlit/Color");
    white->SetColor(engine::Color(1, 1, 1, 1));
    mesh->SetSharedMaterial(white);
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 60.0f;  // the whole flight stays drawn
    trail->widthMultiplier = Features::Ball::GolfBall::DefaultLineThickness;
    auto tracer = std::make_shared<engine::Material>("Unlit/Color");
    tracer->SetColor(engine::Color(1.0f, 0.85f, 0.2f, 1));
    trail->SetSharedMaterial(tracer);
    root.AddComponent<Features::Ball::GolfBall>();
  });
}

}  // namespace

void RegisterPlaybackScene() {
  engine::SceneManager::RegisterScene(PlaybackSceneName, [](engine::Scene&) {
    HoleScene hole = BuildHoleScene();
    GameObject* root = GameObject::Create("Playback");
    auto* driver = root->AddComponent<PlaybackShotDriver>();
    driver->holeMap = hole.holeMap;
    driver->simulator = BuildShotSimulator();
    GameObject* playbackObject = GameObject::Create("SimPlaybackEngineProvider", root->transform());
    driver->playbacks = playbackObject->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
    GameObject* ballObject = GameObject::Create("GolfBallManager", root->transform());
    driver->balls = ballObject->AddComponent<Features::Ball::GolfBallManager>();
    driver->balls->_defaultBallTemplate = BallTemplate();
    ballObject->AddComponent<Features::Ball::GolfBallManagerProvider>();
  });
}

}  // namespace Talvik::Scenes
