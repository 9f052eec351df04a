/*
 * Declares the component that carries one clump from throw to disappearance; Configure has to come
 * before Launch, because Launch passes both delays to the coroutine as it starts.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Talvik::Features::Effects {

class PoolSink;
class ShadowMeshPlacement;

// A turf clump's flight: thrown, settles, lies with its shadow, then sinks away.
class DivotProjectile final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.DivotProjectile")
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<PoolSink> sink;
  engine::Ref<ShadowMeshPlacement> shadow;
  // Seconds from launch until the body is frozen.
  float settleDelay = 3.0f;
  // Seconds from the freeze until sinking starts, so the sink begins settleDelay + fadeDelay after
  // launch.
  float fadeDelay = 2500.0f;

  void Launch(const engine::Vector3& position, engine::Transform* directionSource, const engine::Quaternion& rot,
              const engine::Vector2& power, int seed);
  void Configure(float settle, float fade) {
    settleDelay = settle;
    fadeDelay = fade;
  }
  void ResetForReuse();

 protected:
  void Awake() override;

 private:
  engine::Routine Settle(float settle, float fade);
};

}  // namespace Talvik::Features::Effects
