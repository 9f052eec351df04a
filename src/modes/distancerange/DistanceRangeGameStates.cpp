/*
 * Runs the practice loop on the range: put a ball down, wait for a shot, simulate it, report it,
 * play it, and put the next ball down when it finishes. Listed shots go through the playback
 * manager and unlisted ones straight to the playback engine, but both end in
 * OnPlaybackShotFinished. The current shot, ball and playback always describe the newest shot, so
 * an older one that finishes late removes just its own ball. Listeners are added on entering the
 * in-round state and must be removed on exit before playbacks are stopped.
 */
#include "src/modes/distancerange/DistanceRangeGameStates.h"

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/ballflight/detector/ShotDetectorChannelSO.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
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
using Features::ShotSim::SimPlaybackEngineProvider;
using Features::ShotSim::SimulationResult;
using Training::TrainingModeNotification;
using Training::TrainingModeShotRef;

namespace {

// Passed to the simulator with every shot as its step limit.
constexpr int MaxSimulationSteps = 4000;

// False while there is no display manager or no current configuration.
bool HasSecondaryDisplay() {
  Shared::DisplayManager* displays = Shared::DisplayManager::Instance();
  return displays && displays->CurrentDisplayConfig() && displays->CurrentDisplayConfig()->HasSecondaryDisplay;
}

// Destroys the whole game object, not just the transform; a ball that is already gone is ignored.
void RemoveBall(engine::Transform* ball) {
  if (ball) engine::Object::Destroy(ball->gameObject());
}

}  // namespace

// Base

BaseDistanceRangeGameState::BaseDistanceRangeGameState(DistanceRangeGameManager& manager)
    : _shotsManager(Training::ShotDataManager::Instance()),
      _playbackManager(Training::ShotPlaybackManager::Instance()),
      _manager(&manager),
      _currentPlayer(DistanceRangePlayerProvider::Instance()),
      _ballManager(Features::Ball::GolfBallManagerProvider::Instance()) {}

// Read afresh on each call, so a player that moves is followed; the world origin once the player
// is gone.
Vector3 BaseDistanceRangeGameState::PlayerPosition() const {
  const DistanceRangePlayer* player = _currentPlayer.get();
  return player ? player->transform()->position() : Vector3::zero();
}

// Null when there is no ball manager or it makes no ball, so callers must cope without one.
engine::Transform* BaseDistanceRangeGameState::CreateBallAtPlayer() const {
  Features::Ball::GolfBallManager* balls = _ballManager.get();
  Features::Ball::GolfBall* ball = balls ? balls->CreateBall(PlayerPosition(), true) : nullptr;
  return ball ? ball->transform() : nullptr;
}

// In round

DistanceRangeInRoundState::DistanceRangeInRoundState(DistanceRangeGameManager& manager)
    : BaseDistanceRangeGameState(manager),
      _targetCamera(manager.TargetingCamera()),
      _uiManager(DistanceRangeUIManager::Instance()) {}

void DistanceRangeInRoundState::OnStateEnter() {
  const DistanceRangePlayer* player = _currentPlayer.get();
  // Without a player the right-hand offset is used.
  Shared::DisplayOffsetSettings::SetActiveOffsetMode(player && player->IsLeftHanded ? Shared::DisplayOffsetMode::Left
                                                                                    : Shared::DisplayOffsetMode::Right);
  DistanceRangeUIManager* ui = _uiManager.get();
  GameModes::HoleOptionsBar* bar = ui ? ui->HoleOptionsBar.get() : nullptr;
  if (bar) bar->ShowPanelAnimated();
  // Owned by the manager: a scene replaced without a stop leaves nothing that reaches this state.
  const engine::Object* owner = _manager.get();
  _shotToken = Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Add(
      owner, [this](const std::shared_ptr<Shared::BaseFullShotDataDTO>& record) { OnShot(record); });
  if (Training::ShotPlaybackManager* playbacks = _playbackManager.get())
    _finishedToken = playbacks->OnPlaybackShotFinished.Add(
        owner, [this](const Training::ShotPlayback& playback, const TrainingModeShotRef& shot) {
          OnPlaybackShotFinished(playback, shot);
        });
  if (bar) _cameraButtonToken = bar->OnCameraButtonSelectionToggled.Add(owner, [this] { OnCameraButtonSelectionToggled(); });
  // The listeners are in place before the first ball appears.
  GetReadyForNextShot();
  // With a second display the map is shown from the start; otherwise the practice begins with it
  // hidden.
  if (ui) ui->ToggleMapView(HasSecondaryDisplay());
}

void DistanceRangeInRoundState::OnStateExit() {
  // Reset before any engine is stopped below, so a callback raised by Stop finds the token expired
  // and returns without touching this state. Nothing makes the token again, so one state object
  // serves a single enter and exit.
  _alive.reset();
  DistanceRangeUIManager* ui = _uiManager.get();
  GameModes::HoleOptionsBar* bar = ui ? ui->HoleOptionsBar.get() : nullptr;
  if (bar) bar->HidePanelAnimated();
  Features::ShotDetector::ShotDetectorChannelSO::Asset()->OnShot.Remove(_shotToken);
  // Removed before the playbacks are cancelled: a finished event raised by cancelling would
  // otherwise reach GetReadyForNextShot and put down a new ball during exit.
  if (Training::ShotPlaybackManager* playbacks = _playbackManager.get())
    playbacks->OnPlaybackShotFinished.Remove(_finishedToken);
  if (bar) bar->OnCameraButtonSelectionToggled.Remove(_cameraButtonToken);
  if (Training::ShotPlaybackManager* playbacks = _playbackManager.get())
    playbacks->CancelAllPlaybacks([](const Training::ShotPlayback& playback) { RemoveBall(playback.Ball.get()); });
  // The exchange empties the member first, so the loop walks a list of its own that nothing else
  // can change.
  for (const Training::ShotPlayback& playback : std::exchange(_unlistedPlaybacks, {})) {
    if (SimPlaybackEngine* engine = playback.Engine.get()) engine->Stop();
    RemoveBall(playback.Ball.get());
  }
}

// The ball may be null here, and the camera is then activated with null.
void DistanceRangeInRoundState::GetReadyForNextShot() {
  _currentBall = CreateBallAtPlayer();
  if (DistanceRangeTargetingCameraController* camera = _targetCamera.get()) camera->ActivateCamera(_currentBall.get());
}

// The target is looked up on every shot. Without one the aim is straight ahead along z: a player
// at (2,0,0) aims at (2,0,FallbackDistance).
Vector3 DistanceRangeInRoundState::TargetPosition() const {
  if (const DistanceRangeTarget* target = DistanceRangeTarget::Instance()) return target->Position();
  return PlayerPosition() + Vector3(0, 0, DistanceRangeTarget::FallbackDistance);
}

// Handles one shot from record to playback in a single call. Say shot B arrives while A is still
// playing: B gets a new ball, and A's finish later removes A's ball alone. If B cannot be
// simulated, no shot is current, A's finish still changes nothing else, and B's unused ball waits
// for the next shot.
void DistanceRangeInRoundState::OnShot(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record) {
  // The current shot's playback may have completed a frame ago with its finished step, which
  // removes that ball, still to come: any shot while one is current gets a ball of its own.
  if (_currentShot || !_currentBall) {
    // Dropped here without stopping anything: the earlier playback runs on and its own finish
    // removes its ball.
    _currentShot = nullptr;
    _currentPlayback = {};
    _currentBall = CreateBallAtPlayer();
  }
  // The shot starts where its ball lies, or at the player when no ball could be made.
  const Vector3 start = _currentBall ? _currentBall->position() : PlayerPosition();
  auto conditions =
      Features::ShotSim::ShotSimUtility::GetShotConditions(record.get(), start, TargetPosition(), Shared::ShotPowerPenalty::None);
  // A record that gives no conditions is only logged; the host gets neither a start nor an end for
  // it.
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
      // Every PostShotProcessedStart is paired with an end, on this path as on the successful one.
      TrainingModeNotification::PostShotProcessedEnd();
    } else {
      Training::SimulationResultExtensions::SendNotificationToNative(*simulation, *record);
      TrainingModeNotification::PostShotProcessedEnd();
      ListAndPlay(record, simulation);
    }
  }
  // Reached after failed shots too. A map already on show is asked for again; a hidden one stays
  // hidden.
  if (DistanceRangeUIManager* ui = _uiManager.get(); ui && ui->IsMapViewShown()) ui->ToggleMapView(true);
}

void DistanceRangeInRoundState::ListAndPlay(const std::shared_ptr<Shared::BaseFullShotDataDTO>& record,
                                            const std::shared_ptr<const SimulationResult>& simulation) {
  Training::ShotDataManager* shots = _shotsManager.get();
  TrainingModeShotRef listed;
  // The cast succeeds only for a full launch record; other records go straight to the unlisted
  // path.
  if (auto launch = std::dynamic_pointer_cast<Shared::FullLaunchDataDTO>(record); launch && shots) {
    shots->AddTrainingModeShot(launch, simulation);
    // Looked up again by key instead of taken as listed: a record without a key, or one the list
    // did not take, gives null and is played unlisted.
    listed = launch->clientShotKey ? shots->Item(*launch->clientShotKey) : nullptr;
  }
  Training::ShotPlaybackManager* playbacks = _playbackManager.get();
  if (listed && playbacks) {
    _currentShot = listed;
    _currentPlayback = engine::Ref<SimPlaybackEngine>(playbacks->PlayShot(listed, simulation, _currentBall.get()));
  } else {
    // A shot entry needs a full launch record, so one is made and only the fields of the shared
    // base are copied in. The launch-only fields keep their defaults.
    auto played = std::make_shared<Shared::FullLaunchDataDTO>();
    static_cast<Shared::BaseFullShotDataDTO&>(*played) = *record;
    _currentShot = std::make_shared<Training::TrainingModeShot>(played, _currentBall ? _currentBall->position()
                                                                                     : PlayerPosition());
    PlayUnlisted(_currentShot, simulation);
  }
  if (!_currentPlayback) _currentShot = nullptr;  // nothing will finish: the ball stays ready
}

void DistanceRangeInRoundState::PlayUnlisted(const TrainingModeShotRef& shot,
                                             std::shared_ptr<const SimulationResult> simulation) {
  SimPlaybackEngineProvider* provider = SimPlaybackEngineProvider::Instance();
  engine::Transform* ball = _currentBall.get();
  DistanceRangeGameManager* owner = _manager.get();
  // Cleared before the checks, so that an early return leaves no playback and ListAndPlay then
  // drops the current shot.
  _currentPlayback = {};
  if (!provider || !ball || !owner) {
    engine::Log::Error("DistanceRange: no ball or playback for the shot; it is not played.");
    return;
  }
  const engine::Ref<engine::Transform> ballRef(ball);
  // The callback can outlive this state, so it holds a weak copy of the token and tests it before
  // using any member.
  const std::weak_ptr<char> alive = _alive;
  SimPlaybackEngine* engine = provider->PlayOneShot(
      std::move(simulation), ball, nullptr, [this, alive, ballRef, shot, owner = _manager](SimPlaybackEngine*) {
        if (alive.expired() || !owner) return;
        // On a later frame: the finished step of a listed shot comes as late.
        owner->StartCoroutine(owner->AfterWait(0, [this, alive, ballRef, shot] {
          // Tested a second time because the state may have exited during the wait.
          if (alive.expired()) return;
          // Matched by ball, as the engine is not known when the callback is made. Every entry
          // with this ball goes, including one left by a playback that did not start and whose
          // ball was used again.
          std::erase_if(_unlistedPlaybacks,
                        [&](const Training::ShotPlayback& p) { return p.Ball.Unchecked() == ballRef.Unchecked(); });
          // The engine is left empty because the handler reads only the ball.
          OnPlaybackShotFinished({{}, ballRef}, shot);
        }));
      });
  _currentPlayback = engine::Ref<SimPlaybackEngine>(engine);
  _unlistedPlaybacks.push_back({_currentPlayback, ballRef});
}

// Common end of listed and unlisted shots. The finished ball is removed in every case; only the
// current shot's finish brings the next ball.
void DistanceRangeInRoundState::OnPlaybackShotFinished(const Training::ShotPlayback& playback,
                                                       const TrainingModeShotRef& shot) {
  Shared::TLog::LogStatus("DistanceRangeInRoundState: playback of shot " + (shot ? shot->ClientShotKey() : "") +
                          " finished.");
  RemoveBall(playback.Ball.get());
  // A later shot took over: its own ball is in play.
  if (!shot || !_currentShot || !shot->Equals(*_currentShot)) return;
  // All three are cleared together before the next ball is made, so OnShot sees no current shot
  // and uses that ball.
  _currentBall = nullptr;
  _currentShot = nullptr;
  _currentPlayback = {};
  GetReadyForNextShot();
}

void DistanceRangeInRoundState::OnCameraButtonSelectionToggled() {
  DistanceRangeUIManager* ui = _uiManager.get();
  if (!ui) return;
  const bool show = !ui->IsMapViewShown();
  ui->ToggleMapView(show);
  // Reads the state back from the UI, so the button shows what the map view really did.
  if (GameModes::HoleOptionsBar* bar = ui->HoleOptionsBar.get()) bar->SetCameraButtonSelected(ui->IsMapViewShown());
  // The map counts as the orthographic camera, so showing it reports Orthographic and hiding it
  // Perspective.
  TrainingModeNotification::PostCameraStateChange(show ? Training::CameraType::Orthographic
                                                       : Training::CameraType::Perspective);
}

// Session summary

DistanceRangeSessionSummaryState::DistanceRangeSessionSummaryState(DistanceRangeGameManager& manager)
    : BaseDistanceRangeGameState(manager), _targetCamera(manager.TargetingCamera()) {}

// Adds no listeners, so a shot that arrives during this state is not handled by it.
void DistanceRangeSessionSummaryState::OnStateEnter() {
  _currentBall = CreateBallAtPlayer();
  if (DistanceRangeTargetingCameraController* camera = _targetCamera.get()) camera->ActivateCamera(_currentBall.get());
}

}  // namespace Talvik::GameModes::DistanceRange
