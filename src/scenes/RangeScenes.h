#pragma once

#include "engine/core/GameObject.h"
#include "src/ballflight/ball/TypicalGolfBallManager.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/scoring/FlagShadowController.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/ballflight/wind/WindManager.h"
#include "src/modes/training/MapSceneContentLoader.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/ShotResimulator.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/scenes/AimScene.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/MapViewTemplate.h"
#include "src/shared/ui/SplashScreen.h"

namespace Talvik::Scenes {

// What a range scene holds besides its mode's own pieces.
struct RangeSceneOptions {
  // A WindManager turns the host's wind into the scene's wind; without one the host's wind
  // setting changes nothing (the content loader calms it unless the mode supports wind).
  bool supportsWind = false;
  // The aim's targeting and shot cameras (the target range); a mode without them builds its own.
  bool aimCameras = true;
  // Adds the map's framing rule to the map view; none frames player, target and pin.
  MapViewFramingRule framingRule = nullptr;
};

// The pieces both practice ranges share, built into the scene being loaded. The mode then adds
// its game manager to `gameManager` (beside the content loader), its player and provider to
// `player`, its UI manager to `ui` and its camera holder, and fills the loader's switches.
struct RangeScene {
  HoleScene hole;
  engine::GameObject* gameManager = nullptr;
  GameModes::Framework::MapSceneContentLoader* contentLoader = nullptr;
  // One object: ShotDataManager, ShotSimulationCache, ShotPlaybackManager, ShotResimulator,
  // TrainingModeShotLineCache (and the shot presentation).
  engine::GameObject* shotManagers = nullptr;
  GameModes::Training::ShotDataManager* shotData = nullptr;
  GameModes::Training::ShotSimulationCache* simulationCache = nullptr;
  GameModes::Training::ShotPlaybackManager* shotPlayback = nullptr;
  GameModes::Training::ShotResimulator* resimulator = nullptr;
  GameModes::Training::TrainingModeShotLineCache* shotLineCache = nullptr;
  Features::ShotSim::ShotSimulator* simulator = nullptr;
  Features::ShotSim::SimPlaybackEngineProvider* playbacks = nullptr;
  // Playback effects on; overlapping shots keep their own balls (one ball at a time off).
  Features::Ball::TypicalGolfBallManager* balls = nullptr;
  engine::GameObject* player = nullptr;
  AimCameraRig cameras;  // empty without aimCameras
  engine::GameObject* cameraHolder = nullptr;
  engine::GameObject* ui = nullptr;  // the UI holder
  Features::MapView::MapViewPanel* mapViewPanel = nullptr;
  // HoleOptionsBar: arrives with the shot presentation's branch.
  Features::Scoring::FlagShadowController* flagShadow = nullptr;
  Features::Wind::WindManager* wind = nullptr;
  Features::UI::SplashScreenManager* splash = nullptr;
};

RangeScene BuildRangeScene(const RangeSceneOptions& options = {});

// The loading scene and the two practice ranges the "TrainingMode" start and stop messages
// switch to. Names another part of the component has registered already stay as they are.
void RegisterRangeScenes();

}  // namespace Talvik::Scenes
