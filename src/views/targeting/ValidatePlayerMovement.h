#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/fx/TrailRenderer.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::Targeting {

// Judges each player position while the player is dragged: out of bounds, over a surface with no
// terrain type or over water is invalid. When the drag ends the player goes to a valid position:
// itself, else the nearest valid one, else the last valid one seen.
class ValidatePlayerMovement final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.ValidatePlayerMovement")
 public:
  // Scene data.
  engine::Ref<ShotTargeterModel> _model;

  ShotTargeterModel* Model() const { return _model.get(); }
  engine::Event<> OnValidPlayerPositionUpdate;
  // (where the player would snap back to, the invalid position)
  engine::Event<const engine::Vector3&, const engine::Vector3&> OnInvalidPlayerPositionUpdate;

  engine::Vector3 GetValidPlayerPosition() const;
  static bool IsValidPosition(const engine::Vector3& position);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerPositionUpdated();
  void OnPlayerMovementStateChanged(bool moving);

  engine::Vector3 _lastValidPosition;
  engine::EventToken _positionToken, _movementToken;
};

// Shows an invalid player position: a line to where it will snap back and a cross at the player.
class ValidationVisuals final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.ValidationVisuals")
 public:
  // Scene data.
  engine::Ref<ValidatePlayerMovement> _validator;
  engine::Ref<engine::LineRenderer> _line;
  engine::Ref<engine::GameObject> _waterX;

  const engine::Vector3& NearestValidPosition() const { return _nearestValidPosition; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowInvalid(const engine::Vector3& valid, const engine::Vector3& invalid);
  void HideInvalid();

  engine::Vector3 _nearestValidPosition;
  engine::EventToken _validToken, _invalidToken;
};

}  // namespace Talvik::Features::Targeting
