#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/shared/util/AbstractProvider.h"

namespace Talvik::Features::Targeting {
class ShotTargeterModel;
}
namespace Talvik::Features::Cameras {
class TargetingCameraController;
}

namespace Talvik::Features::Ball {

// Creates and removes the current ball.
class GolfBallManager : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Ball.GolfBallManager")
 public:
  // Scene data: the object copied for every new ball; it carries a GolfBall.
  engine::PrefabRef _defaultBallTemplate;
  bool _forceOnlyOneBallAtATime = true;

  // A new ball at `position` (world, no rotation) under the manager; with alignToSurface it
  // is lifted onto the terrain below. None when the template has no GolfBall.
  virtual GolfBall* CreateBall(const engine::Vector3& position, bool alignToSurface);
  // Removes the current ball at the end of the frame; nothing without one.
  virtual void DestroyBall();

  GolfBall* CurrentBall() const { return _currentBall.get(); }

  // Puts the current ball at the aim model's player position (lifted by the ball radius) with its
  // trail off and cleared, and hands it to the targeting camera; nothing without a ball.
  void MoveBall(Targeting::ShotTargeterModel& model, Cameras::TargetingCameraController& camera);

 private:
  engine::Ref<GolfBall> _currentBall;
};

// Publishes the scene's ball manager.
class GolfBallManagerProvider final : public Shared::AbstractProvider<GolfBallManager> {
  TALVIK_TYPE("Talvik.Features.Ball.GolfBallManagerProvider")
};

}  // namespace Talvik::Features::Ball
