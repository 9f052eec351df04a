#include "src/scenes/DistanceRangeScene.h"

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "src/devtools/RangeDevUI.h"
#include "src/modes/distancerange/DistanceRangeAutoFrameRule.h"
#include "src/modes/distancerange/DistanceRangeGameManager.h"
#include "src/modes/distancerange/DistanceRangeLabels.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/modes/distancerange/DistanceRangeTarget.h"
#include "src/modes/distancerange/DistanceRangeTargetingCameraController.h"
#include "src/modes/distancerange/DistanceRangeUIManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/scenes/DevPanelTemplate.h"
#include "src/scenes/RangeScenes.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::Scenes {

using engine::GameObject;
using namespace GameModes::DistanceRange;

namespace {

engine::PrefabRef DistanceLabelTemplate(const char* name, float fontSize) {
  return engine::MakePrefab(name, [fontSize](GameObject& go) {
    go.AddComponent<engine::RectTransform>()->SetSizeDelta({90, 40});
    auto* text = go.AddComponent<engine::Text>();
    text->SetFont(engine::FontLibrary::MainFont());
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color(1, 1, 1, 0.85f));
    text->raycastTarget = false;
    go.AddComponent<DistanceLabel>();
  });
}

// The map's framing rule, and the distance labels over the map on a layer of their own.
Features::MapView::AutoFrameRule* DistanceRangeMapContent(GameObject& map) {
  GameObject* layer = GameObject::Create("DistanceLabels", map.transform());
  auto* rect = layer->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  GameObject* marker = GameObject::Create("PlayerMarker", layer->transform());
  auto* markerRect = marker->AddComponent<engine::RectTransform>();
  markerRect->SetSizeDelta({24, 24});
  marker->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));
  auto* labels = layer->AddComponent<DistanceRangeLabels>();
  labels->_mapView = engine::Ref<Features::MapView::MapView>(map.GetComponent<Features::MapView::MapView>());
  labels->_playerMarker = engine::Ref<engine::RectTransform>(markerRect);
  labels->_ringDistanceLabelTemplate = DistanceLabelTemplate("RingDistanceLabel", 30);
  labels->_lineDistanceLabelTemplate = DistanceLabelTemplate("LineDistanceLabel", 24);
  return map.AddComponent<DistanceRangeAutoFrameRule>();
}

// Behind the ball, looking down the range at the target.
DistanceRangeTargetingCameraController* BuildTargetingCamera(engine::Transform* holder) {
  GameObject* pivot = GameObject::Create("DistanceRangeTargetingCamera", holder);
  pivot->SetActive(false);
  GameObject* vcamObject = GameObject::Create("TargetingCamera");
  auto* vcam = vcamObject->AddComponent<engine::VirtualCamera>();
  vcam->lens = {35, 0.1f, 3000};
  vcam->SetAim<engine::RotationComposer>().damping = 0.1f;
  GameObject* lookAt = GameObject::Create("TargetingLookAt");
  vcam->lookAt = lookAt->transform();
  auto* camera = pivot->AddComponent<DistanceRangeTargetingCameraController>();
  camera->_cam = vcam;
  camera->_lookAtTarget = lookAt->transform();
  // Low and close: the view looks level down the range, so the ball must sit inside the lower
  // half of a 35 degree field of view.
  camera->_orbitRadius = 5;
  camera->_orbitHeight = 1;
  pivot->SetActive(true);
  return camera;
}

void BuildDistanceRangeScene() {
  RangeSceneOptions options;
  options.aimCameras = false;
  options.framingRule = &DistanceRangeMapContent;
  RangeScene scene = BuildRangeScene(options);
  scene.player->AddComponent<DistanceRangePlayer>();
  scene.player->AddComponent<DistanceRangePlayerProvider>();
  // The target first: the targeting camera finds it by its tag when it wakes.
  GameObject* target = GameObject::Create("DistanceRangeTarget");
  target->SetTag("ShotTarget");
  target->AddComponent<DistanceRangeTarget>();
  BuildTargetingCamera(scene.cameraHolder->transform());
  auto* ui = scene.ui->AddComponent<DistanceRangeUIManager>();
  ui->MapViewPanel = scene.mapViewPanel;
  ui->HoleOptionsBar = scene.holeOptionsBar;
  // Last: the manager finds the camera when it wakes, and its first frame starts the load.
  AddRangeGameManager<DistanceRangeGameManager>(scene);
  // After the manager, which the panel finds when it wakes; its drawers come up with developer mode.
  BuildDevPanel<Developer::DistanceRangeDevUI>();
}

}  // namespace

void RegisterDistanceRangeScene() {
  engine::SceneManager::RegisterScene(GameModes::Training::TrainingModeNativeInterface::DistanceRangeSceneName,
                                      [](engine::Scene&) { BuildDistanceRangeScene(); });
}

}  // namespace Talvik::Scenes
