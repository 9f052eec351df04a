#include "src/modes/training/TargetRangeGameManager.h"

#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/modes/training/TargetRangeInRoundState.h"
#include "src/modes/training/TargetRangePlayer.h"
#include "src/modes/training/TargetRangeUIManager.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeNotification.h"

namespace Talvik::GameModes::TargetRange {

using Training::FeatureMode;

namespace {

HoleOptionsBar* Bar() {
  TargetRangeUIManager* ui = TargetRangeUIManager::Instance();
  return ui ? ui->HoleOptionsBar.get() : nullptr;
}

}  // namespace

void TargetRangeGameManager::InitializeGameLevelContent(Framework::MapSceneContentLoader& loader) {
  loader.SupportsWind = false;
  loader.SupportsHoleScoringFX = false;
  loader.SupportsMultipleActiveHoles = true;
  loader.LoadHoleMapAsync(Training::TrainingModeNativeInterface::PathToMapData);
}

void TargetRangeGameManager::InitilizeSceneAfterLoadingLevel(const Training::StartTrainingModeCommands* commands) {
  TargetRangePlayer* player = TargetRangePlayerProvider::Instance();
  if (player) player->Initialize();
  if (auto* presentation = Training::ShotPresentationManager::Instance()) {
    presentation->Initialize(commands);
    presentation->SetShowPlaybackTrails(false);
  }
  if (auto* shots = Training::ShotDataManager::Instance())
    shots->Initialize(commands, player ? player->transform()->position() : engine::Vector3());
  if (auto* areas = Features::Scoring::ScoringAreasProvider::Instance()) areas->SetFlagIconsEnabled(false);
  Training::TrainingModeNotification::PostSceneDidLoad();
}

std::unique_ptr<Framework::IState> TargetRangeGameManager::CreateStartingGameState() {
  return std::make_unique<TargetRangeInRoundState>(*this);
}

void TargetRangeGameManager::Native_OnTrainingModeLeftPaddingSet(int padding) {
  if (HoleOptionsBar* bar = Bar()) bar->SetMapButtonLeftPadding(padding);
}

void TargetRangeGameManager::OnFeatureModeUpdated(FeatureMode mode) {
  if (auto* ui = TargetRangeUIManager::Instance()) ui->ToggleMapView(mode == FeatureMode::SessionSummary);
  ToggleCameraButton(mode != FeatureMode::SessionSummary);
}

void TargetRangeGameManager::ToggleCameraButton(bool value) {
  HoleOptionsBar* bar = Bar();
  if (!bar) return;
  if (value)
    bar->ShowPanel(0, {});
  else
    bar->HidePanel(0, {});
}

}  // namespace Talvik::GameModes::TargetRange
