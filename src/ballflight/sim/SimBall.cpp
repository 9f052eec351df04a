/*
 * Turns the ball's contacts into PhysicsEvents, raises them to listeners and passes them to the
 * simulator for its newest snapshot. An engine collision is first traced to the tagged surface by
 * a sphere cast, then takes the same route as a synthetic one. A surface may also request a stop
 * or report ground contact. One flag admits a single collision per tick, so OnNewSimTick has to
 * run between ticks.
 */
#include "src/ballflight/sim/SimBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/ballflight/sim/BaseShotTypeSimulator.h"
#include "src/ballflight/sim/PhysicsSettings.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::ShotSim {
namespace {

using engine::Vector3;

void RequestStop() {
  if (ShotSimulator* simulator = ShotSimulatorProvider::Instance()) simulator->StopSim();
}

// Without a simulator the event is dropped, though listeners have already received it.
void Record(PhysicsEvent e) {
  if (ShotSimulator* simulator = ShotSimulatorProvider::Instance()) simulator->AddPhysicsEvent(std::move(e));
}

}  // namespace

// The ball's own settings win over the shared ones. They are looked up on each call, but the layer
// mask is worked out just once, in Awake.
PhysicsSettingsSO* SimBall::Settings() const { return _physicsSettings ? _physicsSettings : PhysicsSettings::Current(); }

void SimBall::Awake() {
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
  if (_rigidbody) _rigidbody->SetMaxAngularVelocity(1000.0f);
  const auto& layers = Shared::Layers::Get();
  std::int32_t mask = Settings() ? static_cast<std::int32_t>(Settings()->BallInteractionLayers) : 0;
  // The cast must find the tagged surface and not the physics terrain lying with it. With
  // interaction bits 0110, physics terrain 0010 and terrain type 1000, the mask becomes 1100.
  // Without settings only the terrain type bits remain.
  mask &= ~static_cast<std::int32_t>(layers.PhysicsTerrainLayerMask);
  mask |= static_cast<std::int32_t>(layers.TerrainTypeLayerMask);
  _layerMask = mask;
}

void SimBall::OnSyntheticCollisionEnter(engine::Collider* otherCollider, const Vector3& velocity,
                                        const Vector3& impactPoint, const Vector3& impactNormal) {
  if (_hadSimCollisionEnterEventThisTick) return;
  // Set before listeners run, so a collision reported from inside a handler is ignored too.
  _hadSimCollisionEnterEventThisTick = true;
  PhysicsEvent e;
  e.EventType = PhysicsEventType::Collision;
  e.OtherCollider = otherCollider;
  e.ImpactVelocity = velocity;
  e.ImpactSpeed = velocity.magnitude();
  e.ImpactPoint = impactPoint;
  e.ImpactNormal = impactNormal;
  PhysicsSettingsSO* settings = Settings();
  // The request only sets a flag that the stepping loop reads later, so the event below is still
  // raised and recorded.
  if (otherCollider && settings &&
      settings->GetSurfacePropertiesByTagName(otherCollider->gameObject()->tag()).DoesEndSimulationImmediately)
    RequestStop();
  OnSimCollisionEnter.Raise(e);
  Record(e);
  // The layer number selects one bit: layer 8 tests 1 << 8, which is 256. This comes after Record,
  // so the simulator hears of the ground contact once the event has been filed.
  if (otherCollider && settings &&
      (static_cast<std::int32_t>(settings->CarryEndingLayers) & (1 << otherCollider->gameObject()->layer()))) {
    if (ShotSimulator* simulator = ShotSimulatorProvider::Instance())
      simulator->BallImpactedGround(transform()->position());
  }
}

// Triggers have no per-tick limit, so several volumes entered in one step are each recorded.
void SimBall::OnSyntheticTriggerEnter(engine::Collider* otherCollider, const Vector3& impactNormal) {
  PhysicsEvent e;
  e.EventType = PhysicsEventType::TriggerEnter;
  e.OtherCollider = otherCollider;
  e.ImpactVelocity = Velocity;
  e.ImpactSpeed = Velocity.magnitude();
  e.ImpactPoint = transform()->position();
  e.ImpactNormal = impactNormal;
  OnSimTriggerEnter.Raise(e);
  Record(e);
}

void SimBall::OnSyntheticTriggerExit(engine::Collider* otherCollider) {
  PhysicsEvent e;
  e.EventType = PhysicsEventType::TriggerExit;
  e.OtherCollider = otherCollider;
  e.ImpactVelocity = Velocity;
  e.ImpactSpeed = 0.0f;
  e.ImpactPoint = transform()->position();
  OnSimTriggerExit.Raise(e);
  Record(e);
}

void SimBall::OnCollisionEnter(const engine::Collision& collision) {
  ShotSimulator* simulator = ShotSimulatorProvider::Instance();
  if (!simulator) return;
  SimulationSnapshot* previous = simulator->PrevSimSnapshot();
  // The cast starts at the previous snapshot, so a contact before two snapshots exist is ignored.
  if (!previous || collision.contacts.empty()) return;
  const Vector3 from = previous->Position;
  const Vector3 contact = collision.contacts.front().point;
  const Vector3 direction = Vector3::Normalize(contact - from);
  // The engine touched the untagged physics terrain; the tagged surface above it names the row.
  engine::RaycastHit hit;
  // The cast supplies the collider and the normal, while velocity and contact point stay those of
  // the engine. If it hits nothing, no event is recorded.
  if (engine::Physics::SphereCast(from, transform()->localScale().x, direction, hit, MaxRaycastDistance, _layerMask))
    OnSyntheticCollisionEnter(hit.collider.get(), collision.relativeVelocity, contact, hit.normal);
}

// Covers a ball already resting on a surface that ends the run; it records nothing.
void SimBall::OnCollisionStay(const engine::Collision& collision) {
  PhysicsSettingsSO* settings = Settings();
  engine::GameObject* other = collision.gameObject();
  if (settings && other && settings->GetSurfacePropertiesByTagName(other->tag()).DoesEndSimulationImmediately)
    RequestStop();
}

void SimBall::OnTriggerEnter(engine::Collider& other) {
  // A trigger callback brings no contact normal, so the direction of travel is used instead.
  OnSyntheticTriggerEnter(&other, Vector3::Normalize(Velocity));
}

void SimBall::OnTriggerExit(engine::Collider& other) { OnSyntheticTriggerExit(&other); }

}  // namespace Talvik::Features::ShotSim
