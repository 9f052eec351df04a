/*
 * Takes a range scene from its splash screen through the loading of the hole to a running state
 * machine. Awake prepares the start commands, OnEnable subscribes to the loader, the host and the
 * settings, and Start begins the load; the loader's event then leads to OnContentLoaded, which
 * sets the scene up and enters the first state. A mode sent by the host is stored at once but
 * handed on only when the content is there.
 */
#include "src/modes/training/TrainingModeGameManager.h"

#include "engine/core/Log.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeNotification.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/ui/SplashScreen.h"

namespace Talvik::GameModes::Framework {

using Training::FeatureMode;
using Training::TrainingModeNativeInterface;

namespace {

// Start calls this for the unit already set and the subscription calls it for later changes;
// without the first call the shaders would not follow the unit until it next changed.
void FollowDistanceUnit(Shared::DistanceUnitType unit) {
  Shared::ShaderGlobalsUtil::SetMetricUnitsEnabled(unit == Shared::DistanceUnitType::Meters);
}

}  // namespace

void TrainingModeGameManager::Awake() {
  _contentLoader = engine::Ref<MapSceneContentLoader>(GetComponent<MapSceneContentLoader>());
  // Registered before Start begins the load and kept until OnContentLoaded takes the object over,
  // so the registration spans the whole load.
  _startCommands = std::make_unique<Training::StartTrainingModeCommands>();
  _startCommands->RegisterForEvents();
}

void TrainingModeGameManager::OnEnable() {
  if (MapSceneContentLoader* loader = _contentLoader.get()) {
    _loadedToken = loader->OnMapSceneContentLoaded.Add(this, [this] { OnContentLoaded(); });
    _failedToken = loader->OnMapSceneContentFailedToLoad.Add(this, [this] { OnContentFailedToLoad(); });
  }
  _featureModeToken =
      TrainingModeNativeInterface::OnFeatureModeUpdated.Add(this, [this](FeatureMode m) { OnHostFeatureModeUpdated(m); });
  // StopTrainingMode raises this before it asks for the next scene, so the state machine ends
  // ahead of the scene change.
  _stopToken = TrainingModeNativeInterface::OnStopTrainingMode.Add(this, [this] { _stateMachine.End(); });
  _paddingToken = TrainingModeNativeInterface::OnTrainingModeLeftPaddingSet.Add(
      this, [this](int padding) { Native_OnTrainingModeLeftPaddingSet(padding); });
  _unitToken = Shared::Measurement::DistanceUnitTypeChanged().Add(
      this, [](const Shared::ValueChangedEventArgs<Shared::DistanceUnitType>& e) { FollowDistanceUnit(e.NewValue()); });
  _displayToken = Shared::DisplayManager::OnDisplayConfigUpdated().Add(
      this, [this](const Shared::DisplayConfig& config) { OnDisplayConfigUpdated(config); });
}

void TrainingModeGameManager::OnDisable() {
  if (MapSceneContentLoader* loader = _contentLoader.get()) {
    loader->OnMapSceneContentLoaded.Remove(_loadedToken);
    loader->OnMapSceneContentFailedToLoad.Remove(_failedToken);
  }
  // These sources are static and outlive the manager, so their tokens are removed whether or not
  // the loader is still there.
  TrainingModeNativeInterface::OnFeatureModeUpdated.Remove(_featureModeToken);
  TrainingModeNativeInterface::OnStopTrainingMode.Remove(_stopToken);
  TrainingModeNativeInterface::OnTrainingModeLeftPaddingSet.Remove(_paddingToken);
  Shared::Measurement::DistanceUnitTypeChanged().Remove(_unitToken);
  Shared::DisplayManager::OnDisplayConfigUpdated().Remove(_displayToken);
}

void TrainingModeGameManager::Start() {
  FollowDistanceUnit(Shared::Measurement::DistanceUnitType());
  if (auto* splash = Features::UI::SplashScreenManager::Instance()) splash->ShowSplashScreen(false);
  MapSceneContentLoader* loader = _contentLoader.get();
  if (!loader) {
    engine::Log::Error("TrainingMode: no MapSceneContentLoader beside the game manager; the hole is not loaded.");
    // Without a loader no failure event can come, so the failure path is called directly and the
    // host still hears of it.
    OnContentFailedToLoad();
    return;
  }
  InitializeGameLevelContent(*loader);
}

void TrainingModeGameManager::Update() { _stateMachine.Update(); }

void TrainingModeGameManager::OnDestroy() {
  // Already null once OnContentLoaded has moved the commands out; this covers a scene destroyed
  // before its hole was loaded.
  if (_startCommands) _startCommands->UnregisterForEvents();
  // Never exited: a scene replaced without a stop. Its bound handlers are already quiet.
  if (_stateMachine.State()) engine::Log::Warning(StateStillActiveWarning);
}

void TrainingModeGameManager::OnContentLoaded() {
  if (_sceneInitialized) {
    engine::Log::Warning("TrainingMode: the hole finished loading again; the scene is already set up.");
    return;
  }
  _sceneInitialized = true;
  // Moved into a local, so the commands are handed over once and destroyed when this method
  // returns. The scene setup gets a plain pointer and must not keep it.
  std::unique_ptr<Training::StartTrainingModeCommands> commands = std::move(_startCommands);
  if (commands) commands->UnregisterForEvents();
  InitilizeSceneAfterLoadingLevel(commands.get());
  if (auto* splash = Features::UI::SplashScreenManager::Instance()) splash->HideSplashScreen(true);
  ChangeState(CreateStartingGameState());
  // A mode that came during the load was only stored, so it is delivered here, after the first
  // state exists. InRound is the initial value and needs no notice.
  if (_featureMode != FeatureMode::InRound) OnFeatureModeUpdated(_featureMode);
}

void TrainingModeGameManager::OnContentFailedToLoad() {
  // The splash stays up; the host is told once, so it can leave the practice.
  engine::Log::Error("TrainingMode: the hole " + TrainingModeNativeInterface::PathToMapData + " failed to load.");
  // A repeated failure is logged again but not posted again.
  if (_failurePosted) return;
  _failurePosted = true;
  Training::TrainingModeNotification::PostSceneDidFailToLoad();
}

void TrainingModeGameManager::OnHostFeatureModeUpdated(FeatureMode mode) {
  if (mode == _featureMode) return;
  _featureMode = mode;
  MapSceneContentLoader* loader = _contentLoader.get();
  if (loader && loader->IsFinished()) OnFeatureModeUpdated(mode);
}

void TrainingModeGameManager::OnDisplayConfigUpdated(const Shared::DisplayConfig& config) {
  // In round with one display gives true; a secondary display or another mode gives false.
  ToggleCameraButton(_featureMode == FeatureMode::InRound && !config.HasSecondaryDisplay);
}

// Parameters taken by value live in the coroutine's frame, so `then` outlasts the caller's
// argument. Whatever it captures by pointer or reference has to last through the wait as well.
engine::Routine TrainingModeGameManager::AfterWait(float seconds, std::function<void()> then) {
  co_await engine::WaitForSeconds(seconds);
  then();
}

}  // namespace Talvik::GameModes::Framework
