/*
 * Turns the shared range scene into the target range by attaching this mode's player, camera, UI
 * and manager components to the objects that the range builder returns. Registration hands the
 * scene manager a callback that does the building. The range has to be built first, since the
 * later steps take their objects and references from its result, and the developer panel comes
 * last.
 */
#include "src/scenes/TargetRangeScene.h"

#include "engine/core/Scene.h"
#include "src/devtools/RangeDevUI.h"
#include "src/modes/training/TargetRangeAutoFrameRule.h"
#include "src/modes/training/TargetRangeCameraControl.h"
#include "src/modes/training/TargetRangeGameManager.h"
#include "src/modes/training/TargetRangePlayer.h"
#include "src/modes/training/TargetRangeUIManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/scenes/DevPanelTemplate.h"
#include "src/scenes/RangeScenes.h"

namespace Talvik::Scenes {

using namespace GameModes::TargetRange;

namespace {

void BuildTargetRangeScene() {
  RangeSceneOptions options;
  // Passed as a factory because the map object that the rule sits on is supplied by the range
  // builder, inside BuildRangeScene.
  options.framingRule = [](engine::GameObject& map) -> Features::MapView::AutoFrameRule* {
    return map.AddComponent<TargetRangeAutoFrameRule>();
  };
  RangeScene scene = BuildRangeScene(options);
  scene.player->AddComponent<TargetRangePlayer>();
  scene.player->AddComponent<TargetRangePlayerProvider>();
  BuildShotTargeter(HoleMapChannel());
  auto* cameras = scene.cameraHolder->AddComponent<TargetRangeCameraControl>();
  // These are the controllers that the range builder made, so this control steers the same
  // instances as the rest of the scene.
  cameras->_targetPlacementCameraController = scene.cameras.targeting;
  cameras->_shotCamerasOrchestrator = scene.cameras.shotCameras;
  auto* ui = scene.ui->AddComponent<TargetRangeUIManager>();
  ui->MapViewPanel = scene.mapViewPanel;
  ui->HoleOptionsBar = scene.holeOptionsBar;
  AddRangeGameManager<TargetRangeGameManager>(scene);
  // After the manager, which the panel finds when it wakes; its drawers come up with developer mode.
  BuildDevPanel<Developer::TargetRangeDevUI>();
}

}  // namespace

void RegisterTargetRangeScene() {
  engine::SceneManager::RegisterScene(GameModes::Training::TrainingModeNativeInterface::TargetRangeSceneName,
                                      [](engine::Scene&) { BuildTargetRangeScene(); });
}

}  // namespace Talvik::Scenes
