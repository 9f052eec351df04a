/*
 * Declares the component that keeps the last applied grass preset, its index and a start time
 * beside the property block that carries the preset's values to the renderer.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "src/ballflight/effects/GrassTypePreset.h"

namespace Talvik::Features::Effects {

// Colours the grass-particle burst of a divot from a surface preset.
class RaycastSpawnClump final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.RaycastSpawnClump")
 public:
  float RandomStartDelay = 0.0f;
  // Not owned: the preset has to outlive its use here. Null until a setup call succeeds.
  const GrassTypePreset* currentPreset = nullptr;
  float currentIndex = 0.0f;
  float spawnTime = 0.0f;

  void SetupGrassClumpParticles(const GrassTypePreset* preset, float index);
  engine::ParticleSystem* particleSystem() const { return _ps.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ParticleSystem> _ps;
  engine::Ref<engine::ParticleSystemRenderer> _renderer;
  engine::MaterialPropertyBlock _block;
};

}  // namespace Talvik::Features::Effects
