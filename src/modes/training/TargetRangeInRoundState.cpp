/*
 * Runs the range's cycle of staging a ball, taking a shot, simulating it, reporting it and playing
 * it back. GetReadyForNextShot stages ball and targeter, OnShot handles the detected record, and
 * OnPlaybackShotFinished stages again once nothing is playing. Launches accepted by the shot list
 * play through the playback manager; other shots play through PlayUnlisted and are tracked in
 * _unlistedPlaybacks. Shots may overlap, so AnythingPlaying joins both kinds, and _targetPosition
 * carries the aim from one shot to the next.
 */
#include "src/modes/training/TargetRangeInRoundState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/modes/training/SimulationResultExtensions.h"
#include "src/modes/training/TargetRangeGameManager.h"
#include "src/modes/training/TargetRangeShotTargeterExtensions.h"
#include "src/modes/training/TrainingModeNotification.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/settings/DisplayOffsetSettings.h"
#include "src/views/targeting/ShotTargeterProvider.h"

namespace Talvik::GameModes::TargetRange {

using Features::ShotSim::SimPlaybackEngine;
using Features::ShotSim::SimPlaybackEngineProvider;
using Features::ShotSim::SimulationResult;
using Training::CameraType;
using Training::TrainingModeNotification;
using Ext = TargetRangeShotTargeterExtensions;

namespace {

// A missing display manager or configuration counts as a single display.
bool HasSecondaryDisplay() {
  const auto* displays = Shared::DisplayManager::Instance();
  return displays && displays->CurrentDisplayConfig() && displays->CurrentDisplayConfig()->HasSecondaryDisplay;
}

}  // namespace

TargetRangeInRoundState::TargetRangeInRoundState(TargetRangeGameManager& manager)
    : BaseTargetRangeGameState(manager),
      _shotTargeter(Features::Targeting::ShotTargeterProvider::Instance()),
      _uiManager(TargetRangeUIManager::Instance()) {
  // Without the camera holder both camera references stay empty, and the shots run without camera
  // changes.
  if (auto* cameras = TargetRangeCameraControl::Instance()) {
    _targetCamera = engine::Ref<Features::Cameras::TargetingCameraController>(cameras->TargetPlacementCamera());
    _shotCameras = engine::Ref<Features::Cameras::ShotCamerasOrchestrator>(cameras->ShotCameras());
  }
}

void TargetRangeInRoundState::RequestNativeEnableShotDetection() { TrainingModeNotification::PostShotProcessedEnd(); }

void TargetRangeInRoundState::OnStateEnter() {
  TargetRangeGameManager* owner = _manager.get();
  const TargetRangePlayer* player = _currentPlayer.get();
  // Without a player the right-handed offset is used.
  Shared::DisplayOffsetSettings::SetActiveOffsetMode(player && player->IsLeftHanded ? Shared::DisplayOffsetMode::Left
                                                                                    : Shared::DisplayOffsetMode::Right);
  if (HoleOptionsBar* bar = Bar()) bar->ShowPanelAnimated();
  // Gives listed playbacks the same wait that PlayUnlisted applies itself, so both kinds hold the
  // range equally long.
  if (auto* playbacks = _playbackManager.get()) playbacks->WaitAfterShotTime = WaitAfterShotTime;
  // Bound to the manager: a scene replaced without a stop never exits this state, and the
  // handlers must not outlive it.
  _shotToken = Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
      owner, [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& record) { OnShot(record); });
  if (auto* playbacks = _playbackManager.get())
    _finishedToken = playbacks->OnPlaybackShotFinished.Add(
        owner, [this](const Training::ShotPlayback& playback, const Training::TrainingModeShotRef&) {
          OnPlaybackShotFinished(playback);
        });
  if (HoleOptionsBar* bar = Bar())
    _cameraButtonToken = bar->OnCameraButtonSelectionToggled.Add(owner, [this] { OnCameraButtonSelectionToggled(); });
  // Runs after the handlers are bound, because it tells the host that the next shot may come.
  // There is no earlier target to pass on yet.
  GetReadyForNextShot(std::nullopt);
  if (auto* ui = _uiManager.get()) ui->ToggleMapView(HasSecondaryDisplay());
}

// Puts a new ball at the player, aims the targeter from it and signals the host. Without a ball
// the player's position serves as origin and the camera is left as it is.
void TargetRangeInRoundState::GetReadyForNextShot(std::optional<engine::Vector3> target) {
  engine::Transform* ball = CreateBallAtPlayer();
  _currentBall = engine::Ref<engine::Transform>(ball);
  const engine::Vector3 origin = ball ? ball->position() : PlayerPosition();
  if (auto* targeter = Targeter()) {
    // Origin and target are put in place before the targeter is activated.
    Ext::Stage(*targeter, origin, target);
    Ext::Activate(*targeter);
  }
  if (auto* camera = _targetCamera.get(); camera && ball) camera->ActivateCamera(ball);
  // The same message that RequestNativeEnableShotDetection posts; it comes last, when ball,
  // targeter and camera are ready.
  TrainingModeNotification::PostShotProcessedEnd();
}

bool TargetRangeInRoundState::AnythingPlaying() const {
  const Training::ShotPlaybackManager* playbacks = _playbackManager.get();
  // An unlisted shot counts until its after-shot wait is over, since its entry is removed only in
  // UnlistedFinished.
  return (playbacks && playbacks->IsPlayingBackShots()) || !_unlistedPlaybacks.empty();
}

void TargetRangeInRoundState::OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record) {
  // A shot that arrives while another plays needs its own ball, as _currentBall may still be
  // flying. It keeps the stored target: if shot A was aimed at T and B is hit during A's flight, B
  // is simulated towards T as well. Only a shot on an idle range reads the targeter and then hides
  // it.
  if (AnythingPlaying()) {
    _currentBall = engine::Ref<engine::Transform>(CreateBallAtPlayer());
  } else if (auto* targeter = Targeter()) {
    _targetPosition = targeter->TargetPosition();
    Ext::Deactivate(*targeter);
  }
  engine::Transform* ball = _currentBall.get();
  const engine::Vector3 start = ball ? ball->position() : PlayerPosition();
  auto conditions = Features::ShotSim::ShotSimUtility::GetShotConditions(record.get(), start, _targetPosition,
                                                                         Shared::ShotPowerPenalty::None);
  if (!conditions) {
    engine::Log::Error("Unrecognized ShotData: " + (record ? record->ToJSON() : std::string()));
    return;
  }
  // Posted only once the record has given usable conditions.
  TrainingModeNotification::PostShotProcessedStart();
  Features::ShotSim::ShotSimulator* simulator = Features::ShotSim::ShotSimulatorProvider::Instance();
  // A missing simulator gives a null result and so takes the same failure path as a failed run.
  std::shared_ptr<SimulationResult> simulation =
      simulator ? simulator->RunSingleSimulation(conditions, 4000, std::nullopt, false) : nullptr;
  // Nothing to list or play: a shot that never lands would hold the range for good.
  if (!simulation || simulation->Snapshots.empty()) {
    engine::Log::Error(std::string("TargetRange: the shot's simulation ") +
                       (simulation ? "has no flight" : "failed") + "; it is not reported, listed or played.");
    GetReadyAgainWithoutPlayback();
    return;
  }
  // Writes the results into the record before it is listed; the launch below is the same object,
  // so the listed record carries them too.
  Training::SimulationResultExtensions::SendNotificationToNative(*simulation, *record);

  auto launch = std::dynamic_pointer_cast<Shared::FullLaunchDataDTO>(record);
  Training::ShotDataManager* shots = _shotsManager.get();
  if (launch && shots) {
    shots->AddTrainingModeShot(launch, simulation);
    // The shot is read back from the list by its key. A null here sends the shot to PlayUnlisted
    // below.
    _currentShot = launch->clientShotKey ? shots->Item(*launch->clientShotKey) : nullptr;
  } else {
    // Cleared so that the shot before this one is not played again with the new simulation.
    _currentShot = nullptr;
  }
  Training::ShotPlaybackManager* playbacks = _playbackManager.get();
  if (_currentShot && playbacks) {
    _currentPlayback = engine::Ref<SimPlaybackEngine>(playbacks->PlayShot(_currentShot, simulation, ball));
    // The moment the after-shot wait starts from, for reading a run's log.
    if (SimPlaybackEngine* engine = _currentPlayback.get())
      engine->OnPlaybackStopped.Add(engine, [key = _currentShot->ClientShotKey()](const auto&) {
        engine::Log::Info("TargetRange: the playback of " + key + " has ended.");
      });
  } else {
    // A putt, or a record the list refused (no key): played, not listed.
    PlayUnlisted(simulation);
  }
  // PlayUnlisted empties _currentPlayback when it cannot play, which keeps the shot cameras off in
  // that case.
  if (auto* cameras = _shotCameras.get(); cameras && _currentPlayback && ball)
    cameras->Activate(_currentPlayback.get(), ball, _targetPosition, std::nullopt);
  ShowShotView();
}

// With a secondary display the map simply stays on. With one display the map gives way to the
// flight, the camera button is deselected and the host is told of the perspective view.
void TargetRangeInRoundState::ShowShotView() {
  TargetRangeUIManager* ui = _uiManager.get();
  if (HasSecondaryDisplay()) {
    if (ui) ui->ToggleMapView(true);
    return;
  }
  if (ui) ui->ToggleMapView(false);
  if (HoleOptionsBar* bar = Bar()) bar->SetCameraButtonSelected(false);
  TrainingModeNotification::PostCameraStateChange(CameraType::Perspective);
}

// Plays a shot that has no list entry. When the engine finishes, a coroutine on the manager waits
// WaitAfterShotTime and then calls UnlistedFinished. If manager, ball or provider is missing, the
// shot is dropped and the range made ready again.
void TargetRangeInRoundState::PlayUnlisted(std::shared_ptr<const SimulationResult> simulation) {
  SimPlaybackEngineProvider* provider = SimPlaybackEngineProvider::Instance();
  engine::Transform* ball = _currentBall.get();
  TargetRangeGameManager* owner = _manager.get();
  if (!provider || !ball || !owner) {
    engine::Log::Error("TargetRange: no ball or playback for the shot; it is not played.");
    _currentPlayback = {};
    GetReadyAgainWithoutPlayback();
    return;
  }
  const engine::Ref<engine::Transform> ballRef(ball);
  // The callbacks capture this but can run after the state has exited. OnStateExit resets _alive,
  // so this weak pointer expires and they return before touching the state. It is tested twice
  // because the exit can also fall within the wait.
  const std::weak_ptr<char> alive = _alive;
  SimPlaybackEngine* engine = provider->PlayOneShot(std::move(simulation), ball, nullptr,
                                                    [this, alive, ballRef, owner = _manager](SimPlaybackEngine*) {
                                                      if (alive.expired() || !owner) return;
                                                      owner->StartCoroutine(owner->AfterWait(WaitAfterShotTime, [this, alive, ballRef] {
                                                        if (!alive.expired()) UnlistedFinished(ballRef);
                                                      }));
                                                    });
  _currentPlayback = engine::Ref<SimPlaybackEngine>(engine);
  // Recorded with its ball, by which UnlistedFinished finds the entry again.
  _unlistedPlaybacks.push_back({_currentPlayback, ballRef});
}

void TargetRangeInRoundState::UnlistedFinished(const engine::Ref<engine::Transform>& ball) {
  // Compares the stored pointers, so the entry is found even if the ball has been destroyed
  // meanwhile. It must go before the next call, or AnythingPlaying would still count this shot and
  // no new ball would be staged.
  std::erase_if(_unlistedPlaybacks, [&](const Training::ShotPlayback& p) { return p.Ball.Unchecked() == ball.Unchecked(); });
  OnPlaybackShotFinished({{}, ball});
}

void TargetRangeInRoundState::GetReadyAgainWithoutPlayback() {
  // The ball staged for this shot never flew.
  RemoveBall(_currentBall.get());
  _currentBall = {};
  // While another shot plays, nothing is staged here; the end of that playback does it. Otherwise
  // the same target is offered again.
  if (!AnythingPlaying()) GetReadyForNextShot(_targetPosition);
}

void TargetRangeInRoundState::OnPlaybackShotFinished(const Training::ShotPlayback& playback) {
  // The engine is gone by now (removed at the end of its completion frame); its ball may be too.
  RemoveBall(playback.Ball.get());
  // With two shots in the air, the first to finish only removes its own ball; the second finds
  // nothing playing and stages the next one.
  if (AnythingPlaying()) return;
  GetReadyForNextShot(_targetPosition);
}

void TargetRangeInRoundState::OnCameraButtonSelectionToggled() {
  TargetRangeUIManager* ui = _uiManager.get();
  if (!ui) return;
  const bool show = !ui->IsMapViewShown();
  ui->ToggleMapView(show);
  // Read back from the UI, so the button matches what is really shown.
  if (HoleOptionsBar* bar = Bar()) bar->SetCameraButtonSelected(ui->IsMapViewShown());
  TrainingModeNotification::PostCameraStateChange(show ? CameraType::Orthographic : CameraType::Perspective);
}

// Destroys the whole game object, not just the transform. Null is accepted because callers pass
// references whose ball may be gone.
void TargetRangeInRoundState::RemoveBall(engine::Transform* ball) {
  if (ball) engine::Object::Destroy(ball->gameObject());
}

// Undoes OnStateEnter and ends whatever is still playing. The handlers are removed before the
// engines are stopped, so a stop cannot reach OnPlaybackShotFinished and stage a new ball during
// the exit.
void TargetRangeInRoundState::OnStateExit() {
  // First of all, so that unlisted shots still waiting do not call back into this state.
  _alive.reset();
  Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(_shotToken);
  if (auto* playbacks = _playbackManager.get()) playbacks->OnPlaybackShotFinished.Remove(_finishedToken);
  if (HoleOptionsBar* bar = Bar()) bar->OnCameraButtonSelectionToggled.Remove(_cameraButtonToken);

  // Covers the latest shot, whether listed or not; the two steps after it take the remaining
  // listed and unlisted ones.
  if (SimPlaybackEngine* current = _currentPlayback.get()) {
    current->Stop();
    RemoveBall(_currentBall.get());
    _currentBall = {};
    _currentShot = nullptr;
    _currentPlayback = {};
  } else {
    engine::Log::Warning("No current playback to clear.");
  }
  if (auto* playbacks = _playbackManager.get())
    playbacks->CancelAllPlaybacks([](const Training::ShotPlayback& p) { RemoveBall(p.Ball.get()); });
  // The exchange empties the member before the loop, so the loop runs over a list that no callback
  // from Stop can change.
  for (const Training::ShotPlayback& p : std::exchange(_unlistedPlaybacks, {})) {
    if (SimPlaybackEngine* engine = p.Engine.get()) engine->Stop();
    RemoveBall(p.Ball.get());
  }
  // The targeter may still be active if the state is left between shots.
  if (auto* targeter = Targeter()) Ext::Deactivate(*targeter);
  if (HoleOptionsBar* bar = Bar()) bar->HidePanelAnimated();
}

}  // namespace Talvik::GameModes::TargetRange
