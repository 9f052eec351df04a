/*
 * Declares the component that switches the ball's drag by counting tree triggers entered and left.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/PhysicsEvent.h"

namespace Talvik::Features::ShotSim {

class SimBall;

// On the simulation ball: extra drag while the ball is inside tree volumes.
class SimulateBrushCollision final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotSim.SimulateBrushCollision")
 public:
  static constexpr float BrushDrag = 0.8f;

  void OnBallTriggerEnter(const PhysicsEvent& e);
  void OnBallTriggerExit(const PhysicsEvent& e);
  void UpdateDrag();
  int NumCollisions() const { return _numCollisions; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Rigidbody> _rb;
  // Tree volumes entered minus those left; zero or less means the default drag.
  int _numCollisions = 0;
  // Drag the body had at Awake, put back once the count falls to zero.
  float _defaultDrag = 0.0f;
  engine::Ref<SimBall> _ball;
  engine::EventToken _enterToken{}, _exitToken{};
};

}  // namespace Talvik::Features::ShotSim
