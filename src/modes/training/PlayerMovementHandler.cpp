/*
 * Moves the current ball and switches its trail in response to the aim model's events. It
 * subscribes when enabled and lets go when disabled. The ball is looked up afresh at each event,
 * so a newly made current ball is followed without any new subscription.
 */
#include "src/modes/training/PlayerMovementHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::GameModes {
namespace {

using Features::Ball::GolfBall;
using Features::Ball::GolfBallManagerProvider;
using Features::Targeting::ShotTargeterModel;

GolfBall* CurrentBall() {
  Features::Ball::GolfBallManager* balls = GolfBallManagerProvider::Instance();
  return balls ? balls->CurrentBall() : nullptr;
}

}  // namespace

void PlayerMovementHandler::Awake() {
  // A model set by scene data wins; the search runs only when there is none.
  if (!_model) _model = engine::Ref<ShotTargeterModel>(engine::FindObjectOfType<ShotTargeterModel>());
}

void PlayerMovementHandler::OnEnable() {
  ShotTargeterModel* model = _model.get();
  if (!model) return;
  // Remembers which model holds the tokens. _model is public and may be changed while this is
  // enabled, and OnDisable must remove the handlers from the model they were added to.
  _subscribedModel = _model;
  _positionToken = model->OnPlayerPositionUpdated.Add(this, [this] { OnPlayerPositionUpdated(); });
  _movementToken = model->OnPlayerMovementStateChanged.Add(this, [this](bool moving) { OnPlayerMovementStateChanged(moving); });
}

void PlayerMovementHandler::OnDisable() {
  if (ShotTargeterModel* model = _subscribedModel.get()) {
    model->OnPlayerPositionUpdated.Remove(_positionToken);
    model->OnPlayerMovementStateChanged.Remove(_movementToken);
  }
  _subscribedModel = {};
  _positionToken = {};
  _movementToken = {};
}

void PlayerMovementHandler::OnPlayerPositionUpdated() {
  GolfBall* ball = CurrentBall();
  const ShotTargeterModel* model = _subscribedModel.get();
  if (!ball || !model) return;
  // The ball's position is its centre, so it is raised by one radius to rest on the ground instead
  // of sinking halfway in.
  ball->transform()->SetPosition(model->PlayerPosition() + engine::Vector3::up() * GolfBall::TypicalBallRadius);
}

void PlayerMovementHandler::OnPlayerMovementStateChanged(bool isActivelyMovingPlayer) {
  GolfBall* ball = CurrentBall();
  if (!ball) return;
  // Cleared both when a move starts and when it ends, so the old flight's trail disappears and the
  // trail that is switched on again starts from the new place.
  ball->ClearTrail();
  ball->SetTrailEnabled(!isActivelyMovingPlayer);
}

}  // namespace Talvik::GameModes
