/*
 * Brings up the distance range scene and passes the host's later requests on to its UI. The map
 * content is loaded first, then the player, target, shot presentation and shot list are set up
 * around the player's position, and the host is told last. Each instance is looked up when needed
 * and skipped when absent.
 */
#include "src/modes/distancerange/DistanceRangeGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/modes/distancerange/DistanceRangeGameStates.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/modes/distancerange/DistanceRangeTarget.h"
#include "src/modes/distancerange/DistanceRangeUIManager.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeNotification.h"

namespace Talvik::GameModes::DistanceRange {

using Training::FeatureMode;

void DistanceRangeGameManager::Awake() {
  BaseTrainingModeGameManager::Awake();
  // Looked up here because the game states take the camera from TargetingCamera() in their
  // constructors.
  _targetingCamera = engine::Ref<DistanceRangeTargetingCameraController>(
      engine::FindObjectOfType<DistanceRangeTargetingCameraController>());
}

void DistanceRangeGameManager::InitializeGameLevelContent(Framework::MapSceneContentLoader& loader) {
  // The flags are set ahead of LoadContent, which is handed the same loader.
  loader.SupportsWind = false;
  loader.SupportsScoringAreas = false;
  loader.SupportsHoleScoringFX = false;
  loader.LoadContent(Training::TrainingModeNativeInterface::PathToMapData);
}

void DistanceRangeGameManager::InitilizeSceneAfterLoadingLevel(const Training::StartTrainingModeCommands* commands) {
  DistanceRangePlayer* player = DistanceRangePlayerProvider::Instance();
  // Initialized before its position is read, since both the target and the shot list are given
  // that position.
  if (player) player->Initialize();
  const engine::Vector3 playerPosition = player ? player->transform()->position() : engine::Vector3();
  if (DistanceRangeTarget* target = DistanceRangeTarget::Instance()) target->Initialize(playerPosition);
  if (auto* presentation = Training::ShotPresentationManager::Instance()) presentation->RegisterForEvents();
  if (auto* shots = Training::ShotDataManager::Instance()) shots->Initialize(commands, playerPosition);
  // Posted last, so the host hears of the scene only after the steps above have run.
  Training::TrainingModeNotification::PostSceneDidLoad();
}

std::unique_ptr<Framework::IState> DistanceRangeGameManager::CreateStartingGameState() {
  // The state takes the published instances in its constructor, so they must exist by this call.
  return std::make_unique<DistanceRangeInRoundState>(*this);
}

namespace {
// Null without a UI manager or without a bar; callers then do nothing.
GameModes::HoleOptionsBar* Bar() {
  DistanceRangeUIManager* ui = DistanceRangeUIManager::Instance();
  return ui ? ui->HoleOptionsBar.get() : nullptr;
}
}  // namespace

void DistanceRangeGameManager::Native_OnTrainingModeLeftPaddingSet(int padding) {
  if (GameModes::HoleOptionsBar* bar = Bar()) bar->SetMapButtonLeftPadding(padding);
}

void DistanceRangeGameManager::OnFeatureModeUpdated(FeatureMode mode) {
  // The summary shows the map and hides the camera button; every other mode does the reverse.
  if (auto* ui = DistanceRangeUIManager::Instance()) ui->ToggleMapView(mode == FeatureMode::SessionSummary);
  ToggleCameraButton(mode != FeatureMode::SessionSummary);
}

void DistanceRangeGameManager::ToggleCameraButton(bool value) {
  if (GameModes::HoleOptionsBar* bar = Bar()) bar->SetCameraButtonActive(value);
}

}  // namespace Talvik::GameModes::DistanceRange
