#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/environment/holemap/HoleMapChannelSO.h"

namespace Talvik::GameModes::Framework {

// Loads a range scene's hole and readies what the practice needs of it: the scoring areas, the
// map snapshots and (unless the mode keeps the host's wind) a calm wind. Lives on the game
// manager's object; the manager sets the switches before it starts the load.
class MapSceneContentLoader : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Framework.MapSceneContentLoader")
 public:
  // Scene data.
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> _holeMapChannel;
  bool SupportsHoleMapOrtho = true;
  bool SupportsScoringAreas = true;
  bool SupportsHoleScoringFX = true;
  bool SupportsMultipleActiveHoles = false;
  bool SupportsWind = false;

  engine::Event<> OnMapSceneContentLoaded;
  engine::Event<> OnMapSceneContentFailedToLoad;

  // True once the load has finished, well or not.
  bool IsFinished() const { return _isFinished; }

  // Both ask the published hole map to load; the outcome comes on the channel. Without a hole
  // map the load fails at once.
  void LoadContent(const std::string& url) { LoadHoleMapAsync(url); }
  void LoadHoleMapAsync(const std::string& url);

  void RaiseInitializeSceneFinished() { OnMapSceneContentLoaded.Raise(); }
  void RaiseInitializeSceneFailed() { OnMapSceneContentFailedToLoad.Raise(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLoadHoleMapFinished();
  void OnLoadHoleMapFailed();

  bool _isFinished = false;
  engine::EventToken _finishedToken;
  engine::EventToken _failedToken;
};

}  // namespace Talvik::GameModes::Framework
