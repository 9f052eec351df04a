/*
 * Tracks a single current ball, which CreateBall replaces and DestroyBall and MoveBall act on.
 * When more than one ball is allowed at a time, older balls stay in the scene but are no longer
 * reachable through the manager.
 */
#include "src/ballflight/ball/GolfBallManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "src/views/cameras/TargetingCameraController.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::Ball {

GolfBall* GolfBallManager::CreateBall(const engine::Vector3& position, bool alignToSurface) {
  // The old ball goes before the template is checked, so a failed call in this mode leaves no
  // current ball.
  if (_forceOnlyOneBallAtATime) DestroyBall();
  if (!_defaultBallTemplate) {
    engine::Log::Error("GolfBallManager has no ball template.");
    return nullptr;
  }
  engine::GameObject* object =
      engine::Instantiate(_defaultBallTemplate, position, engine::Quaternion::identity(), transform());
  if (auto* trail = object->GetComponent<engine::TrailRenderer>()) trail->Clear();
  auto* ball = object->GetComponent<GolfBall>();
  if (!ball) {
    engine::Log::Error("The ball template has no GolfBall.");
    engine::Object::Destroy(object);
    return nullptr;
  }
  if (alignToSurface) ball->SetPositionOnTerrainSurface(position);
  _currentBall = ball;
  return ball;
}

void GolfBallManager::DestroyBall() {
  GolfBall* ball = _currentBall.get();
  if (!ball) return;
  engine::Object::Destroy(ball->gameObject());
  // The object lives on until the frame ends, so the reference is dropped now to stop CurrentBall
  // handing it out.
  _currentBall = nullptr;
}

void GolfBallManager::MoveBall(Targeting::ShotTargeterModel& model, Cameras::TargetingCameraController& camera) {
  GolfBall* ball = _currentBall.get();
  if (!ball) return;
  ball->SetTrailEnabled(false);
  if (auto* trail = ball->GetComponent<engine::TrailRenderer>()) trail->Clear();
  // No terrain is sampled here, unlike in CreateBall: the player position is taken as the ground
  // and the ball's centre is set one radius above it.
  ball->transform()->SetPosition(model.PlayerPosition() + engine::Vector3::up() * GolfBall::TypicalBallRadius);
  camera.ActivateCamera(ball->transform());
}

}  // namespace Talvik::Features::Ball
