/*
 * Holds the state and entry points through which ball contacts become events. Engine enter and
 * exit callbacks lead into the OnSynthetic methods, which can also be called directly. Trigger
 * events take their speed from Velocity, so it must be up to date before a trigger is reported.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/PhysicsEvent.h"

namespace Talvik::Features::ShotSim {

class PhysicsSettingsSO;
class ShotSimChannelSO;

// On the simulation ball: turns contacts and trigger crossings, from the engine or from the
// own model, into recorded physics events.
class SimBall final : public engine::Behaviour, public engine::ICollisionReceiver, public engine::ITriggerReceiver {
  TALVIK_TYPE("Talvik.Features.ShotSim.SimBall")
 public:
  // Reach of the cast from the previous snapshot's position; a surface farther along yields no
  // collision event.
  static constexpr float MaxRaycastDistance = 10.0f;

  // Scene data.
  ShotSimChannelSO* _shotSimChannel = nullptr;
  // May stay null, in which case the shared current settings apply.
  PhysicsSettingsSO* _physicsSettings = nullptr;
  engine::Ref<engine::Rigidbody> _rigidbody;

  // Raised before the event is recorded, so a listener will not yet find it in the snapshot.
  engine::Event<const PhysicsEvent&> OnSimCollisionEnter;
  engine::Event<const PhysicsEvent&> OnSimTriggerEnter;
  engine::Event<const PhysicsEvent&> OnSimTriggerExit;

  // The ball velocity of the current step, written by the shot-type simulators.
  engine::Vector3 Velocity;

  // Takes the velocity as an argument, unlike the trigger methods, which read the Velocity field.
  void OnSyntheticCollisionEnter(engine::Collider* otherCollider, const engine::Vector3& velocity,
                                 const engine::Vector3& impactPoint, const engine::Vector3& impactNormal);
  void OnSyntheticTriggerEnter(engine::Collider* otherCollider, const engine::Vector3& impactNormal);
  void OnSyntheticTriggerExit(engine::Collider* otherCollider);
  // Without this call between ticks, every collision after the first would be dropped.
  void OnNewSimTick() { _hadSimCollisionEnterEventThisTick = false; }
  engine::LayerMask LayerMask() const { return _layerMask; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  friend class BaseShotTypeSimulator;
  PhysicsSettingsSO* Settings() const;
  engine::LayerMask _layerMask;
  bool _hadSimCollisionEnterEventThisTick = false;
};

}  // namespace Talvik::Features::ShotSim
