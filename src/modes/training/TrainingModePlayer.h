#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/settings/Player.h"

namespace Talvik::GameModes::Training {

// The range player: where the player stands and which hand it plays with. The host's
// handedness moves the 3D view's offset to the player's side.
class TrainingModePlayer : public Shared::Player {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.TrainingModePlayer")
 public:
  bool IsLeftHanded = false;
  engine::Event<bool> OnHandednessUpdated;

  void OnActiveHandednessUpdated(bool isLeftHanded);
  // The player to the hole's default position (the published hole map's).
  void Initialize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _handednessToken;
};

struct TrainingModeHoleMapExtensions {
  static constexpr float BallHeightAboveTee = 0.021336f;  // 0.84 inch
  // The first tee box raised by the ball's height; without one (or without a hole) a warning
  // and the origin.
  static engine::Vector3 GetDefaultPlayerPosition(const Features::HoleMap::IHoleMap* holeMap);
};

}  // namespace Talvik::GameModes::Training
