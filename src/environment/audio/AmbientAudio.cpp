/*
 * Turns each configured layer into a looping source on this object and starts it directly or
 * through a coroutine.
 */
#include "src/environment/audio/AmbientAudio.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/environment/audio/AmbientLayersSO.h"

namespace Talvik::Features::Audio {

void AmbientAudio::Initialize(const AmbientLayersSO& ambientLayersSO) {
  for (const AmbientLayer& layer : ambientLayersSO.Layers()) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = layer.Audio();
    source->outputAudioMixerGroup = layer.MixerGroup();
    source->loop = true;
    _sources.push_back(source);
    // denorm_min is the smallest positive float, so a maximum of zero or less starts at once.
    if (layer.MaxStartDelay() < std::numeric_limits<float>::denorm_min()) {
      source->Play();
    } else {
      StartCoroutine(PlayDelayed(source, engine::Random::Range(0.0f, layer.MaxStartDelay())));
    }
  }
}

engine::Routine AmbientAudio::PlayDelayed(engine::Ref<engine::AudioSource> source, float delay) {
  co_await engine::WaitForSeconds(delay);
  // The reference is tested again after the wait, because the source may be gone by then.
  if (source) source->Play();
}

}  // namespace Talvik::Features::Audio
