#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shared/settings/Player.h"

namespace Talvik::GameModes {

// How far the player on its object reaches with the next shot, and the running average of the
// player's drives. Needs a Player on the same object.
class CalculateTargetDistance : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.CalculateTargetDistance")
 public:
  // The averaging window of the driver distance.
  static constexpr int NoOfTrackedShots = 20;
  // Metres: the driver distance the default club table is scaled against.
  static constexpr float DefaultDriverDistance = 210.312f;

  // The average drive at the tee; elsewhere the three-wood distance scaled to the player's
  // driver and reduced by the lie's penalty when the terrain penalty setting is on.
  float GetPlayerMaxReach() const;
  // Folds one tee shot into the average driver distance.
  void AdjustPlayerMaxReach(float teeShotDistance);

 protected:
  void Awake() override;

 private:
  engine::Ref<Shared::Player> _player;
};

}  // namespace Talvik::GameModes
