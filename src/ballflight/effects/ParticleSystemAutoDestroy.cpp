/*
 * The first update finds the particle system and turns looping off, since a looping effect would
 * not end; later updates destroy the object once the system is no longer alive.
 */
#include "src/ballflight/effects/ParticleSystemAutoDestroy.h"

#include "engine/core/GameObject.h"

namespace Talvik::Shared {

void ParticleSystemAutoDestroy::Update() {
  if (_first) {
    _first = false;
    _particleSystemComponent = GetComponent<engine::ParticleSystem>();
    if (auto* ps = _particleSystemComponent.get()) ps->main.loop = false;
    return;
  }
  auto* ps = _particleSystemComponent.get();
  if (ps && !ps->IsAlive()) engine::Object::Destroy(gameObject());
}

}  // namespace Talvik::Shared
