#include "src/modes/distancerange/DistanceRangeGameStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/modes/distancerange/DistanceRangeGameManager.h"
#include "src/modes/distancerange/DistanceRangePlayer.h"
#include "src/modes/distancerange/DistanceRangeTarget.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/modes/training/TrainingModeNotification.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/shared/util/TLog.h"

namespace Talvik::GameModes::DistanceRange {

using engine::Vector3;
using Features::ShotSim::SimPlaybackEngine;
using Features::ShotSim::SimulationResult;
using Training::TrainingModeNotification;
using Training::TrainingModeShotRef;

namespace {

constexpr int MaxSimulationSteps = 4000;

bool HasSecondaryDisplay() {
  Shared::DisplayManager* displays = Shared::DisplayManager::Instance();
  return displays && displays->CurrentDisplayConfig() && displays->CurrentDisplayConfig()->HasSecondaryDisplay;
}

void ApplyHandedness(const DistanceRangePlayer* player) {
  Shared::DisplayOffsetSettings::SetActiveOffsetMode(player && player->IsLeftHanded() ? Shared::DisplayOffsetMode::Left
                                                                                     : Shared::DisplayOffsetMode::Right);
}

void RemoveBall(engine::Transform* ball) {
  if (ball) engine::Object::Destroy(ball->gameObject());
}

}  // namespace

// Base

BaseDistanceRangeGameState::BaseDistanceRangeGameState()
    : _shotsManager(Training::ShotDataManager::Instance()),
      _playbackManager(Training::ShotPlaybackManager::Instance()),
      _manager(DistanceRangeGameManager::Instance()),
      _currentPlayer(DistanceRangePlayerProvider::Instance()),
      _ballManager(Features::Ball::GolfBallManagerProvider::Instance()) {}

Vector3 BaseDistanceRangeGameState::PlayerPosition() const {
  const DistanceRangePlayer* player = _currentPlayer.get();
  return player ? player->transform()->position() : Vector3::zero();
}

engine::Transform* BaseDistanceRangeGameState::CreateBallAtPlayer() const {
  Features::Ball::GolfBallManager* balls = _ballManager.get();
  Features::Ball::GolfBall* ball = balls ? balls->CreateBall(PlayerPosition(), true) : nullptr;
  return ball ? ball->transform() : nullptr;
}

// In round

DistanceRangeInRoundState::DistanceRangeInRoundState()
    : _uiManager(DistanceRangeUIManager::Instance()) {
  if (DistanceRangeGameManager* manager = _manager.get()) _targetCamera = manager->TargetingCamera();
}

Features::MapView::MapViewPanel* DistanceRangeInRoundState::MapViewPanel() const {
  DistanceRangeUIManager* ui = _uiManager.get();
  return ui ? ui->MapViewPanel.get() : nullptr;
}

HUD::HoleOptionsBar* DistanceRangeInRoundState::HoleOptionsBar() const {
  DistanceRangeUIManager* ui = _uiManager.get();
  return ui ? ui->HoleOptionsBar.get() : nullptr;
}

void DistanceRangeInRoundState::OnStateEnter() {
  ApplyHandedness(_currentPlayer.get());
  if (HUD::HoleOptionsBar* bar = HoleOptionsBar()) bar->ShowPanelAnimated();
  // Owned by the manager: a scene replaced without a stop leaves nothing that reaches this state.
  const engine::Object* owner = _manager.get();
  _shotToken = Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
      owner, [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& record) { OnShot(record); });
  if (Training::ShotPlaybackManager* playbacks = _playbackManager.get())
    _finishedToken = playbacks->OnPlaybackShotFinished.Add(
        owner, [this](const Training::ShotPlayback& playback, const TrainingModeShotRef& shot) {
          OnPlaybackShotFinished(playback, shot);
        });
  if (HUD::HoleOptionsBar* bar = HoleOptionsBar())
    _cameraButtonToken = bar->OnCameraButtonSelectionToggled.Add(owner, [this] { OnCameraButtonSelectionToggled(); });
  GetReadyForNextShot();
  if (Features::MapView::MapViewPanel* map = MapViewPanel()) map->ToggleMapView(HasSecondaryDisplay());
}

void DistanceRangeInRoundState::OnStateExit() {
  if (HUD::HoleOptionsBar* bar = HoleOptionsBar()) bar->HidePanelAnimated();
  Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(_shotToken);
  if (Training::ShotPlaybackManager* playbacks = _playbackManager.get())
    playbacks->OnPlaybackShotFinished.Remove(_finishedToken);
  if (HUD::HoleOptionsBar* bar = HoleOptionsBar()) bar->OnCameraButtonSelectionToggled.Remove(_cameraButtonToken);
  if (Training::ShotPlaybackManager* playbacks = _playbackManager.get())
    playbacks->CancelAllPlaybacks([](const Training::ShotPlayback& playback) { RemoveBall(playback.Ball.get()); });
}

void DistanceRangeInRoundState::GetReadyForNextShot() {
  _currentBall = CreateBallAtPlayer();
  if (DistanceRangeTargetingCameraController* camera = _targetCamera.get()) camera->ActivateCamera(_currentBall.get());
}

Vector3 DistanceRangeInRoundState::TargetPosition() const {
  if (const DistanceRangeTarget* target = DistanceRangeTarget::Instance()) return target->Position();
  return PlayerPosition() + Vector3(0, 0, DistanceRangeTarget::FallbackDistance);
}

void DistanceRangeInRoundState::OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record) {
  // The current shot's playback may have completed a frame ago with its finished step, which
  // removes that ball, still to come: any shot while one is current gets a ball of its own.
  if (_currentShot || !_currentBall) {
    _currentShot = nullptr;
    _currentPlayback = nullptr;
    _currentBall = CreateBallAtPlayer();
  }
  const Vector3 start = _currentBall ? _currentBall->position() : PlayerPosition();
  auto conditions =
      Features::ShotSim::ShotSimUtility::GetShotConditions(record.get(), start, TargetPosition(), Shared::ShotPowerPenalty::None);
  if (!conditions) {
    engine::Log::Error("Unrecognized ShotData: " + (record ? record->ToJSON() : std::string()));
  } else {
    TrainingModeNotification::PostShotProcessedStart();
    Features::ShotSim::ShotSimulator* simulator = Features::ShotSim::ShotSimulatorProvider::Instance();
    std::shared_ptr<SimulationResult> simulation =
        simulator ? simulator->RunSingleSimulation(conditions, MaxSimulationSteps, std::nullopt, false) : nullptr;
    if (!simulation || simulation->Snapshots.empty()) {
      // Nothing to report, list or play; the host still hears the shot is done.
      engine::Log::Error("The shot " + record->clientShotKey.value_or("") + " could not be simulated.");
      TrainingModeNotification::PostShotProcessedEnd();
    } else {
      Training::SimulationResultExtensions::SendNotificationToNative(*simulation, *record);
      TrainingModeNotification::PostShotProcessedEnd();
      ListAndPlay(record, simulation);
    }
  }
  if (Features::MapView::MapViewPanel* map = MapViewPanel(); map && map->IsShown()) map->ToggleMapView(true);
}

void DistanceRangeInRoundState::ListAndPlay(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record,
                                            const std::shared_ptr<const SimulationResult>& simulation) {
  Training::ShotDataManager* shots = _shotsManager.get();
  Training::ShotPlaybackManager* playbacks = _playbackManager.get();
  if (!playbacks) return;
  TrainingModeShotRef shot;
  if (auto launch = std::dynamic_pointer_cast<Shared::FullLaunchDataDTO>(record); launch && shots) {
    shots->AddTrainingModeShot(launch, simulation);
    shot = shots->Item(launch->clientShotKey.value_or(""));
  }
  if (!shot) {
    // A putt carries no launch to list: it is played as a shot of its own that no list holds.
    auto played = std::make_shared<Shared::FullLaunchDataDTO>();
    static_cast<Shared::BaseFullShotDataDTO&>(*played) = *record;
    shot = std::make_shared<Training::TrainingModeShot>(played, _currentBall ? _currentBall->position() : PlayerPosition());
  }
  _currentShot = shot;
  _currentPlayback = playbacks->PlayShot(shot, simulation, _currentBall.get());
  if (!_currentPlayback) _currentShot = nullptr;  // nothing will finish: the ball stays ready
}

void DistanceRangeInRoundState::OnPlaybackShotFinished(const Training::ShotPlayback& playback,
                                                       const TrainingModeShotRef& shot) {
  Shared::TLog::LogStatus("DistanceRangeInRoundState: playback of shot " + (shot ? shot->ClientShotKey() : "") +
                          " finished.");
  RemoveBall(playback.Ball.get());
  if (!shot || !_currentShot || !shot->Equals(*_currentShot)) return;  // a later shot took over
  _currentBall = nullptr;
  _currentShot = nullptr;
  _currentPlayback = nullptr;
  GetReadyForNextShot();
}

void DistanceRangeInRoundState::OnCameraButtonSelectionToggled() {
  Features::MapView::MapViewPanel* map = MapViewPanel();
  if (!map) return;
  map->ToggleMapView(!map->IsShown());
  const bool shown = map->IsShown();
  if (HUD::HoleOptionsBar* bar = HoleOptionsBar()) bar->SetCameraButtonSelected(shown);
  TrainingModeNotification::PostCameraStateChange(shown ? Training::CameraType::Orthographic
                                                        : Training::CameraType::Perspective);
}

// Session summary

DistanceRangeSessionSummaryState::DistanceRangeSessionSummaryState() {
  if (DistanceRangeGameManager* manager = _manager.get()) _targetCamera = manager->TargetingCamera();
}

void DistanceRangeSessionSummaryState::OnStateEnter() {
  _currentBall = CreateBallAtPlayer();
  if (DistanceRangeTargetingCameraController* camera = _targetCamera.get()) camera->ActivateCamera(_currentBall.get());
}

}  // namespace Talvik::GameModes::DistanceRange
