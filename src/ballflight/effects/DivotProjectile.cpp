/*
 * Throws a turf clump with a random scatter, then freezes it and hands it over to its shadow and
 * its sink. Launch sets pose and velocity and starts Settle, a coroutine that waits out the two
 * delays. At the end the object is inactive, either at once or when the sink reports that it has
 * finished.
 */
#include "src/ballflight/effects/DivotProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/ballflight/effects/PoolSink.h"
#include "src/ballflight/effects/ShadowMeshPlacement.h"

namespace Talvik::Features::Effects {

void DivotProjectile::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  sink = GetComponent<PoolSink>();
  shadow = GetComponent<ShadowMeshPlacement>();
  if (auto* body = rb.get()) body->SetIsKinematic(true);
}

void DivotProjectile::ResetForReuse() {
  // Launch sets no motion without a body, so an empty reference gets another lookup before reuse.
  if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void DivotProjectile::Launch(const engine::Vector3& position, engine::Transform* directionSource,
                             const engine::Quaternion& rot, const engine::Vector2& power, int seed) {
  transform()->SetPositionAndRotation(position, rot);
  // Drawn before InitState, so the seed passed in does not decide the size.
  transform()->SetLocalScale(engine::Vector3::one() * engine::Random::Range(1.35f, 1.8f));
  auto* body = rb.get();
  if (body) {
    // Awake and Settle leave the body kinematic, so it has to be released before it is given a
    // velocity.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  }
  // Each launch number throws the same way; later draws of the shared generator follow from it.
  engine::Random::InitState(seed);
  float x = engine::Random::Range(-0.1f, 0.1f);
  float y = engine::Random::Range(0.1f, 0.2f);
  float z = engine::Random::Range(-0.1f, 0.1f);
  // Without a source the scatter alone gives the direction, which then points upward since y is at
  // least 0.1. With forward (0, 0, 1) and scatter (0, 0.15, 0), the normalized result is about (0,
  // 0.148, 0.989).
  engine::Vector3 direction = engine::Vector3(x, y, z) + (directionSource ? directionSource->forward() : engine::Vector3::zero());
  direction = direction.magnitude() > 1e-5f ? direction.normalized() : engine::Vector3::zero();
  // Speed and spin are drawn even without a body, so the generator moves on by the same draws
  // either way.
  float speed = engine::Random::Range(power.x, power.y);
  engine::Vector3 spin = engine::Random::insideUnitSphere() * 3.0f;
  if (body) {
    body->SetVelocity(direction * speed);
    body->SetAngularVelocity(spin);
  }
  // A Settle left from an earlier launch would otherwise freeze and sink the clump in the middle
  // of its new flight.
  StopAllCoroutines();
  StartCoroutine(Settle(settleDelay, fadeDelay));
}

engine::Routine DivotProjectile::Settle(float settle, float fade) {
  if (settle > 0.0f) co_await engine::WaitForSeconds(settle);
  if (auto* body = rb.get()) {
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  }
  auto* sh = shadow.get();
  if (!sh) {
    engine::Log::Warning("[DebugProjectile] ShadowMeshPlacement missing.");
  } else {
    sh->SnapChildToGround();
    sh->StartFadeIn();
  }
  if (fade > 0.0f) co_await engine::WaitForSeconds(fade);
  if (auto* s = sink.get()) {
    if (auto* sh2 = shadow.get()) sh2->SetFadeout();
    engine::Ref<engine::GameObject> self(gameObject());
    s->OnFinished = [self](PoolSink*) {
      if (auto* g = self.get()) g->SetActive(false);
    };
    s->StartSink();
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace Talvik::Features::Effects
