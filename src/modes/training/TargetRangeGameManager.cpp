/*
 * Carries out the target range's part of the training mode: configuring the map loader, setting
 * the scene up once the level is loaded, and answering host calls. The player is initialized
 * before the shot list, which needs its position, and the host is told last that the scene is
 * loaded. Singletons are looked up at each use and skipped when absent.
 */
#include "src/modes/training/TargetRangeGameManager.h"

#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/TargetRangeInRoundState.h"
#include "src/modes/training/TargetRangePlayer.h"
#include "src/modes/training/TargetRangeUIManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeNotification.h"

namespace Talvik::GameModes::TargetRange {

using Training::FeatureMode;

void TargetRangeGameManager::InitializeGameLevelContent(Framework::MapSceneContentLoader& loader) {
  // The options are set before the load is started, so that it runs with them.
  loader.SupportsWind = false;
  loader.SupportsHoleScoringFX = false;
  loader.SupportsMultipleActiveHoles = true;
  loader.LoadHoleMapAsync(Training::TrainingModeNativeInterface::PathToMapData);
}

void TargetRangeGameManager::InitilizeSceneAfterLoadingLevel(const Training::StartTrainingModeCommands* commands) {
  // Without a player the shot list still starts, with the zero vector as its position.
  TargetRangePlayer* player = TargetRangePlayerProvider::Instance();
  if (player) player->Initialize();
  // ShotPresentationManager: Initialize(commands) and ShowPlaybackTrails = false, once the
  // presentation branch has landed.
  if (auto* shots = Training::ShotDataManager::Instance())
    shots->Initialize(commands, player ? player->transform()->position() : engine::Vector3());
  if (auto* areas = Features::Scoring::ScoringAreasProvider::Instance()) areas->SetFlagIconsEnabled(false);
  Training::TrainingModeNotification::PostSceneDidLoad();
}

// The state receives this manager, which it uses to bind its handlers and run its waits.
std::unique_ptr<Framework::IState> TargetRangeGameManager::CreateStartingGameState() {
  return std::make_unique<TargetRangeInRoundState>(*this);
}

void TargetRangeGameManager::Native_OnTrainingModeLeftPaddingSet(int padding) {
  if (auto* ui = TargetRangeUIManager::Instance()) ui->SetMapButtonLeftPadding(padding);
}

// The session summary shows the map and hides the options bar; every other mode does the reverse.
void TargetRangeGameManager::OnFeatureModeUpdated(FeatureMode mode) {
  if (auto* ui = TargetRangeUIManager::Instance()) ui->ToggleMapView(mode == FeatureMode::SessionSummary);
  ToggleCameraButton(mode != FeatureMode::SessionSummary);
}

void TargetRangeGameManager::ToggleCameraButton(bool value) {
  auto* ui = TargetRangeUIManager::Instance();
  if (!ui) return;
  if (value)
    ui->ShowOptionsBar(0);
  else
    ui->HideOptionsBar(0);
}

}  // namespace Talvik::GameModes::TargetRange
