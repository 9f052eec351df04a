#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Talvik::Features::Targeting {
class ShotTargeterModel;
}

namespace Talvik::GameModes {

// Keeps the visible ball on the player while the player is moved on the map: the ball follows
// every player move, and its trail is off while the player is dragged.
class PlayerMovementHandler : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.PlayerMovementHandler")
 public:
  // The scene's first aim model, found when created; scene data may set another.
  engine::Ref<Features::Targeting::ShotTargeterModel> _model;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerPositionUpdated();
  void OnPlayerMovementStateChanged(bool isActivelyMovingPlayer);

  engine::Ref<Features::Targeting::ShotTargeterModel> _subscribedModel;
  engine::EventToken _positionToken;
  engine::EventToken _movementToken;
};

}  // namespace Talvik::GameModes
