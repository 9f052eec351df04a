#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/PhysicsEventType.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Talvik::Features::ShotSim {

// One contact or trigger crossing recorded during a simulation, copied by value. Which fields
// are filled depends on the producer (ball contact, ball trigger crossing, SimTrigger).
struct PhysicsEvent {
  PhysicsEventType EventType = PhysicsEventType::Collision;
  // The scene collider hit or entered; not owned, and read as none once it is destroyed, so
  // playback of an old shot can skip it safely.
  engine::Ref<engine::Collider> OtherCollider;
  engine::Vector3 ImpactVelocity;
  float ImpactSpeed = 0.0f;
  engine::Vector3 ImpactPoint;
  engine::Vector3 ImpactNormal;  // unit vector or zero
  // Run by playback on the played ball's transform when it reaches the event; empty for
  // collisions.
  std::function<void(engine::Transform*)> Action;
};

}  // namespace Talvik::Features::ShotSim
