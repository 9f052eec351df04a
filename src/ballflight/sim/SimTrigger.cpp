/*
 * Sends each contact down two paths: the instant hook runs at once, then an event is filed in the
 * simulator's newest snapshot, carrying the playback hook for triggers.
 */
#include "src/ballflight/sim/SimTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"

namespace Talvik::Features::ShotSim {
namespace {

engine::Transform* TransformOf(engine::Collider* c) { return c ? c->transform() : nullptr; }

}  // namespace

void SimTrigger::Awake() { _collider = GetComponent<engine::Collider>(); }

void SimTrigger::OnEnable() { Registry().push_back(this); }

// The list holds raw pointers, so an entry left behind would dangle once the trigger is destroyed.
void SimTrigger::OnDisable() { std::erase(Registry(), this); }

void SimTrigger::Record(int eventType, engine::Collider* other, std::function<void(engine::Transform*)> action) {
  ShotSimulator* simulator = ShotSimulatorProvider::Instance();
  // With no snapshot to hold it nothing is recorded, although the instant hook has already run.
  if (!simulator || !simulator->CurrentSimSnapshot()) return;
  PhysicsEvent e;
  e.EventType = static_cast<PhysicsEventType>(eventType);
  // The event names this trigger's own collider; the ball's collider only supplies the position.
  e.OtherCollider = _collider;
  if (engine::Transform* ball = TransformOf(other)) e.ImpactPoint = ball->position();
  e.Action = std::move(action);
  simulator->AddPhysicsEvent(std::move(e));
}

// The recorded actions hold the trigger weakly: a trigger gone before playback is skipped.
void SimTrigger::SyntheticTriggerEnter(engine::Collider* other) {
  // Set before the hook, so the hook already sees IsTriggered as true.
  _isTriggered = true;
  OnInstantSimTriggerEnter(TransformOf(other));
  engine::Ref<SimTrigger> self(this);
  Record(static_cast<int>(PhysicsEventType::TriggerEnter), other, [self](engine::Transform* ball) {
    if (self) self->OnPlaybackTriggerEnter(ball);
  });
}

// Adds one event per call and leaves the triggered flag alone.
void SimTrigger::SyntheticTriggerStay(engine::Collider* other) {
  OnInstantSimTriggerStay(TransformOf(other));
  engine::Ref<SimTrigger> self(this);
  Record(static_cast<int>(PhysicsEventType::TriggerStay), other, [self](engine::Transform* ball) {
    if (self) self->OnPlaybackTriggerStay(ball);
  });
}

void SimTrigger::SyntheticTriggerExit(engine::Collider* other, bool isCleanUp) {
  OnInstantSimTriggerExit(TransformOf(other), isCleanUp);
  // Cleared after the hook, which can therefore still see that the ball was inside.
  _isTriggered = false;
  engine::Ref<SimTrigger> self(this);
  // The flag is captured by value, so playback gets the same isCleanUp as the instant hook.
  Record(static_cast<int>(PhysicsEventType::TriggerExit), other, [self, isCleanUp](engine::Transform* ball) {
    if (self) self->OnPlaybackTriggerExit(ball, isCleanUp);
  });
}

void SimTrigger::SyntheticCollisionEnter(engine::Collider* other) {
  OnInstantSimCollisionEnter(TransformOf(other));
  Record(static_cast<int>(PhysicsEventType::Collision), other, nullptr);
}

}  // namespace Talvik::Features::ShotSim
