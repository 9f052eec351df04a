#pragma once

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"

namespace Talvik::Shared {

// Removes a one-shot particle effect's object once the effect has died out.
class ParticleSystemAutoDestroy final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.ParticleSystemAutoDestroy")
 protected:
  void Update() override;

 private:
  engine::Ref<engine::ParticleSystem> _particleSystemComponent;
  bool _first = true;
};

}  // namespace Talvik::Shared
