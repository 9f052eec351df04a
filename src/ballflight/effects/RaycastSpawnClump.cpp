/*
 * Copies a grass preset's tint values into a property block and hands that block to the particle
 * renderer. Awake has to find the renderer first; without one the preset and timing are still
 * stored, but no values reach the particles.
 */
#include "src/ballflight/effects/RaycastSpawnClump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Talvik::Features::Effects {

void RaycastSpawnClump::Awake() {
  _ps = GetComponent<engine::ParticleSystem>();
  _renderer = GetComponent<engine::ParticleSystemRenderer>();
}

void RaycastSpawnClump::SetupGrassClumpParticles(const GrassTypePreset* preset, float index) {
  if (!preset) {
    engine::Log::Error("[Raycast_SpawnClump] SetupGrassClumpParticles called with NULL preset.");
    return;
  }
  currentPreset = preset;
  currentIndex = index;
  // RandomStartDelay is read here, so it has to be set before this call.
  spawnTime = engine::Time::time() + RandomStartDelay;
  _block.Clear();
  _block.SetColor("_GrungeColor", preset->grungeColor);
  _block.SetFloat("_MainTexValue", preset->mainTexValue);
  _block.SetFloat("_MainTexContrast", preset->mainTexContrast);
  _block.SetFloat("_Desaturate", preset->desaturate);
  if (auto* r = _renderer.get()) r->SetPropertyBlock(_block);
}

}  // namespace Talvik::Features::Effects
