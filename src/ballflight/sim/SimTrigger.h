/*
 * Base for volumes that respond to the ball through overridable hooks, all empty by default.
 * Engine callbacks and direct calls meet in the Synthetic methods, so both run the same hooks and
 * leave the same events. A static list gives access to the enabled instances.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace Talvik::Features::ShotSim {

// A volume that reacts to a shot twice: at once while it is simulated (the instant hooks) and
// again when playback reaches the recorded event (the playback hooks).
class SimTrigger : public engine::Behaviour, public engine::ITriggerReceiver, public engine::ICollisionReceiver {
  TALVIK_TYPE("Talvik.Features.ShotSim.SimTrigger")
 public:
  // Enabled triggers in enabling order.
  static const std::vector<SimTrigger*>& Triggers() { return Registry(); }

  // Null until Awake has run, or if the object has no collider.
  engine::Collider* Collider() const { return _collider.get(); }
  // True from enter until the exit hook has returned; disabling the trigger does not reset it.
  bool IsTriggered() const { return _isTriggered; }

  // `other` is the ball's collider.
  void SyntheticTriggerEnter(engine::Collider* other);
  void SyntheticTriggerStay(engine::Collider* other);
  // Engine exits pass false, so true can only come from a direct caller.
  void SyntheticTriggerExit(engine::Collider* other, bool isCleanUp);
  void SyntheticCollisionEnter(engine::Collider* other);

  void OnTriggerEnter(engine::Collider& other) override { SyntheticTriggerEnter(&other); }
  void OnTriggerStay(engine::Collider& other) override { SyntheticTriggerStay(&other); }
  void OnTriggerExit(engine::Collider& other) override { SyntheticTriggerExit(&other, false); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    SyntheticCollisionEnter(collision.collider.get());
  }

  // The ball transform is null when the reported collider is null, so an override should check it.
  virtual void OnInstantSimTriggerEnter(engine::Transform* tempBall) {}
  virtual void OnInstantSimTriggerStay(engine::Transform* tempBall) {}
  virtual void OnInstantSimTriggerExit(engine::Transform* tempBall, bool isCleanUp) {}
  virtual void OnInstantSimCollisionEnter(engine::Transform* tempBall) {}
  // Receives the transform that playback passes to the recorded action, as the simulation's own
  // ball is destroyed when the run ends.
  virtual void OnPlaybackTriggerEnter(engine::Transform* tempBall) {}
  virtual void OnPlaybackTriggerStay(engine::Transform* tempBall) {}
  virtual void OnPlaybackTriggerExit(engine::Transform* tempBall, bool isCleanUp) {}
  virtual void OnPlaybackCollisionEnter(engine::Transform* tempBall) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A function-local static is built on first use, so it exists before any trigger adds itself.
  static std::vector<SimTrigger*>& Registry() {
    static std::vector<SimTrigger*> triggers;
    return triggers;
  }
  // The event type must be a PhysicsEventType value; passing it as an int spares this header the
  // include.
  void Record(int eventType, engine::Collider* other, std::function<void(engine::Transform*)> action);
  engine::Ref<engine::Collider> _collider;
  bool _isTriggered = false;
};

}  // namespace Talvik::Features::ShotSim
