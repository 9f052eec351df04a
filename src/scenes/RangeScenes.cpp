#include "src/scenes/RangeScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/scenes/HoleOptionsBarTemplate.h"
#include "src/scenes/HoleScoring.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/scenes/DistanceRangeScene.h"
#include "src/scenes/RangeShotViews.h"
#include "src/scenes/ShotSimulation.h"
#include "src/scenes/TargetRangeScene.h"
#include "src/shared/ui/AnimatedPanel.h"

namespace Talvik::Scenes {

using engine::GameObject;
using GameModes::Training::TrainingModeNativeInterface;
using namespace GameModes::Training;

namespace {

// A full-screen cover over everything while the hole loads; it fades out once the range is set up.
Features::UI::SplashScreenManager* BuildSplash() {
  GameObject* canvasObject = GameObject::Create("SplashScreen");
  canvasObject->SetActive(false);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;
  canvasObject->AddComponent<engine::CanvasGroup>();
  auto* canvasRect = canvasObject->AddComponent<engine::RectTransform>();
  GameObject* cover = GameObject::Create("Cover", canvasObject->transform());
  auto* rect = cover->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  cover->AddComponent<engine::Image>()->SetColor(engine::Color(0.07f, 0.1f, 0.16f, 1));
  auto* animator = canvasObject->AddComponent<Shared::AnimatedPanel>();
  animator->_rectTransform = canvasRect;
  animator->_canvasRectTransform = canvasRect;
  animator->_animateAlpha = true;
  animator->_hideOnAwake = false;  // up from the first frame: nothing of the empty hole shows
  auto* splash = canvasObject->AddComponent<Features::UI::SplashScreen>();
  splash->_animator = animator;
  canvasObject->SetActive(true);
  GameObject* managerObject = GameObject::Create("SplashScreenManager");
  auto* manager = managerObject->AddComponent<Features::UI::SplashScreenManager>();
  manager->_splashScreens.push_back(engine::Ref<Features::UI::SplashScreen>(splash));
  return manager;
}

}  // namespace

RangeScene BuildRangeScene(const RangeSceneOptions& options) {
  RangeScene scene;
  scene.hole = BuildHoleScene();
  const auto channel = HoleMapChannel();

  scene.simulator = BuildShotSimulator();
  // The scoring areas are set up by the content loader, as the mode's switches ask.
  BuildHoleScoring(scene.hole.holeMap, false);

  GameObject* playbackObject = GameObject::Create("SimPlaybackEngineProvider");
  scene.playbacks = playbackObject->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  GameObject* effects = GameObject::Create("PlaybackEffects");
  scene.balls = BuildPlaybackEffects(effects->transform(), *scene.hole.mixer, true).balls;
  // A shot struck while the last one still flies keeps that ball flying.
  scene.balls->_forceOnlyOneBallAtATime = false;

  // The practice's shots: the cache first, which the store and the resimulator find when they wake.
  scene.shotManagers = GameObject::Create("ShotManagers");
  scene.simulationCache = scene.shotManagers->AddComponent<ShotSimulationCache>();
  scene.shotData = scene.shotManagers->AddComponent<ShotDataManager>();
  scene.shotPlayback = scene.shotManagers->AddComponent<ShotPlaybackManager>();
  scene.resimulator = scene.shotManagers->AddComponent<ShotResimulator>();
  scene.shotLineCache = scene.shotManagers->AddComponent<TrainingModeShotLineCache>();
  // The presentation before the map view, whose shot overlays take it when they wake.
  scene.presentation = scene.shotManagers->AddComponent<ShotPresentationManager>();
  AddShotTrails(*scene.shotManagers);

  scene.player = GameObject::Create("Player");

  scene.cameraHolder = GameObject::Create("Cameras");
  if (options.aimCameras) scene.cameras = BuildAimCameraRig();

  BuildMapSnapshotRig(channel, nullptr, false);
  scene.ui = GameObject::Create("UI");
  scene.mapViewPanel = BuildMapViewPanel(channel, options.framingRule, options.aimCameras, AddShotMapOverlays);
  scene.holeOptionsBar = BuildHoleOptionsBar({}, scene.ui->transform());

  scene.flagShadow = Features::Scoring::FlagShadowController::Build();
  if (options.supportsWind) scene.wind = GameObject::Create("WindManager")->AddComponent<Features::Wind::WindManager>();
  scene.splash = BuildSplash();
  return scene;
}

void RegisterRangeScenes() {
  RegisterTargetRangeScene();
  RegisterDistanceRangeScene();
  for (const char* name : {TrainingModeNativeInterface::LoadingSceneName}) {
    if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
  }
}

}  // namespace Talvik::Scenes
