#pragma once

#include <functional>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Event.h"
#include "src/modes/training/FeatureMode.h"
#include "src/modes/training/MapSceneContentLoader.h"
#include "src/modes/training/StartTrainingModeCommands.h"
#include "src/modes/training/StateMachine.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Shared {
class DisplayConfig;
}

namespace Talvik::GameModes::Framework {

// The start-up skeleton every range scene shares: shows the splash, loads the host's hole
// through the content loader on the same object, sets the scene up once it is there, then
// runs the practice as a state machine. A concrete manager derives from
// BaseTrainingModeGameManager<T>, which also publishes it as T's instance.
//
// States subscribe to long-lived sources (the shot channel, the host's static events, the
// settings) bound to this manager (Add(manager, ...)): a scene replaced without a stop never
// exits its state, and the bound handlers then go quiet with the manager instead of dangling.
class TrainingModeGameManager : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Framework.TrainingModeGameManager")
 public:
  static constexpr const char* StateStillActiveWarning = "TrainingMode: State still active in OnDestroy.";

  void ChangeState(std::unique_ptr<IState> state) { _stateMachine.ChangeState(std::move(state)); }
  IState* State() const { return _stateMachine.State(); }
  Training::FeatureMode CurrentFeatureMode() const { return _featureMode; }
  MapSceneContentLoader* ContentLoader() const { return _contentLoader.get(); }

  virtual void InitializeGameLevelContent(MapSceneContentLoader& loader) = 0;
  // Ends by posting "TrainingModeSceneDidLoad". `commands` is none when the scene's commands
  // were already handed over.
  virtual void InitilizeSceneAfterLoadingLevel(const Training::StartTrainingModeCommands* commands) = 0;
  virtual std::unique_ptr<IState> CreateStartingGameState() = 0;
  virtual void Native_OnTrainingModeLeftPaddingSet(int padding) = 0;
  virtual void OnFeatureModeUpdated(Training::FeatureMode) {}
  virtual void ToggleCameraButton(bool) {}

  // Runs `then` after `seconds` of game time (0: on a later frame, after this frame's routines).
  // A member, not a free routine: clang 14 cannot emit free routines under the fuzz build's
  // sanitizers ("Cannot represent a difference across sections").
  engine::Routine AfterWait(float seconds, std::function<void()> then);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnContentLoaded();
  void OnContentFailedToLoad();
  void OnHostFeatureModeUpdated(Training::FeatureMode mode);
  void OnDisplayConfigUpdated(const Shared::DisplayConfig& config);

  engine::Ref<MapSceneContentLoader> _contentLoader;
  StateMachine _stateMachine;
  Training::FeatureMode _featureMode = Training::FeatureMode::InRound;
  std::unique_ptr<Training::StartTrainingModeCommands> _startCommands;
  bool _sceneInitialized = false;
  bool _failurePosted = false;

  engine::EventToken _loadedToken, _failedToken, _featureModeToken, _stopToken, _paddingToken, _unitToken,
      _displayToken;
};

// Publishes the live manager as T's instance (T is the concrete manager).
template <class T>
class BaseTrainingModeGameManager : public Shared::Singleton<T, TrainingModeGameManager> {};

}  // namespace Talvik::GameModes::Framework
