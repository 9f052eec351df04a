/*
 * Turns position updates from the targeting model into valid or invalid verdicts and puts the
 * player back on playable ground when a drag ends. ValidatePlayerMovement listens to the model,
 * remembers the last good position and raises one of two events; ValidationVisuals listens to
 * those events and switches its line and cross. The visuals do not move the player: only the end
 * of a drag writes a position back to the model.
 */
#include "src/views/targeting/ValidatePlayerMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::Targeting {

using engine::Vector3;
using Shared::TerrainType;

void ValidatePlayerMovement::OnEnable() {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  _movementToken = model->OnPlayerMovementStateChanged.Add(this, [this](bool m) { OnPlayerMovementStateChanged(m); });
  _positionToken = model->OnPlayerPositionUpdated.Add(this, [this] { OnPlayerPositionUpdated(); });
}

void ValidatePlayerMovement::OnDisable() {
  if (ShotTargeterModel* model = _model.get()) {
    model->OnPlayerMovementStateChanged.Remove(_movementToken);
    model->OnPlayerPositionUpdated.Remove(_positionToken);
  }
}

// The bounds test comes first, so the terrain type is sampled only for a position inside them.
bool ValidatePlayerMovement::IsValidPosition(const Vector3& p) {
  if (GameModes::GolfTerrainUtil::CheckOutOfBounds(p)) return false;
  const TerrainType type = Shared::TerrainUtil::SampleTerrainType(p);
  return type != TerrainType::Unknown && type != TerrainType::Water;
}

// Only a valid position replaces the remembered one, so through a stretch of invalid updates it
// keeps the last good place as the fallback.
void ValidatePlayerMovement::OnPlayerPositionUpdated() {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  const Vector3 player = model->PlayerPosition();
  if (!IsValidPosition(player)) {
    // Without a listener the search for a valid position is not made.
    if (OnInvalidPlayerPositionUpdate.HasListeners()) OnInvalidPlayerPositionUpdate.Raise(GetValidPlayerPosition(), player);
    return;
  }
  _lastValidPosition = player;
  OnValidPlayerPositionUpdate.Raise();
}

Vector3 ValidatePlayerMovement::GetValidPlayerPosition() const {
  ShotTargeterModel* model = _model.get();
  if (!model) return _lastValidPosition;
  const Vector3 player = model->PlayerPosition();
  // The player still stands on the last valid position, so the search can be skipped.
  if (Vector3::Distance(player, _lastValidPosition) < engine::Mathf::Epsilon) return player;
  Vector3 valid;
  if (GameModes::GolfTerrainUtil::TryValidatePlayerMovement(player, valid)) return valid;
  return _lastValidPosition;
}

// The start of a drag is ignored. At its end the corrected position goes to the model before the
// event is raised, so listeners run after the correction.
void ValidatePlayerMovement::OnPlayerMovementStateChanged(bool moving) {
  ShotTargeterModel* model = _model.get();
  if (moving || !model) return;
  model->SetPlayerPosition(GetValidPlayerPosition());
  OnValidPlayerPositionUpdate.Raise();
}

void ValidationVisuals::Awake() {
  if (engine::LineRenderer* line = _line.get()) {
    line->SetEnabled(false);
    line->SetPositionCount(2);
  }
}

void ValidationVisuals::OnEnable() {
  ValidatePlayerMovement* validator = _validator.get();
  if (!validator) return;
  _validToken = validator->OnValidPlayerPositionUpdate.Add(this, [this] { HideInvalid(); });
  _invalidToken = validator->OnInvalidPlayerPositionUpdate.Add(
      this, [this](const Vector3& valid, const Vector3& invalid) { ShowInvalid(valid, invalid); });
}

void ValidationVisuals::OnDisable() {
  if (ValidatePlayerMovement* validator = _validator.get()) {
    validator->OnValidPlayerPositionUpdate.Remove(_validToken);
    validator->OnInvalidPlayerPositionUpdate.Remove(_invalidToken);
  }
}

void ValidationVisuals::HideInvalid() {
  if (engine::LineRenderer* line = _line.get()) line->SetEnabled(false);
  if (engine::GameObject* cross = _waterX.get()) cross->SetActive(false);
}

// The player position is read from the model, not taken from the second argument.
void ValidationVisuals::ShowInvalid(const Vector3& valid, const Vector3&) {
  _nearestValidPosition = valid;
  ValidatePlayerMovement* validator = _validator.get();
  ShotTargeterModel* model = validator ? validator->Model() : nullptr;
  if (!model) return;
  const Vector3 player = model->PlayerPosition();
  if (engine::LineRenderer* line = _line.get()) {
    line->SetPositions({player, _nearestValidPosition});
    line->SetEnabled(true);
  }
  if (engine::GameObject* cross = _waterX.get()) {
    cross->transform()->SetPosition(player);
    if (engine::Camera* camera = engine::Camera::main()) {
      Vector3 forward = camera->transform()->forward();
      // Dropping the vertical part keeps the cross upright while it turns with the camera. A
      // camera looking straight down, forward (0, -1, 0), leaves a zero vector that gives no
      // direction, so the old rotation stays.
      forward.y = 0;
      if (forward.sqrMagnitude() > 0) cross->transform()->SetRotation(engine::Quaternion::LookRotation(forward, Vector3::up()));
    }
    cross->SetActive(true);
  }
}

}  // namespace Talvik::Features::Targeting
