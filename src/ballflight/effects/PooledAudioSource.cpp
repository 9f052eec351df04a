/*
 * Plays one clip on a pooled object and hands the object back when playback stops. The pool calls
 * OnTakeFromPool first, then the user calls Play; Update returns an active object that is not
 * playing, so Play should follow promptly.
 */
#include "src/ballflight/effects/PooledAudioSource.h"

#include "engine/core/GameObject.h"
#include "src/shared/util/PrefabPool.h"

namespace Talvik::Features::Effects {

void PooledAudioSource::Awake() {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
  _audioSource = source;
}

void PooledAudioSource::Play(std::shared_ptr<const engine::AudioClip> audioResource,
                             engine::AudioMixerGroup* mixerGroup, float volume, float pitch) {
  auto* source = _audioSource.get();
  if (!source) return;
  source->clip = std::move(audioResource);
  source->outputAudioMixerGroup = mixerGroup;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void PooledAudioSource::OnPooledObjectCreated(Shared::PrefabPool* pool) { _pool = pool; }

void PooledAudioSource::OnTakeFromPool(Shared::PrefabPool*) {
  _active = true;
  gameObject()->SetActive(true);
}

void PooledAudioSource::OnReturnToPool(Shared::PrefabPool*) {
  _active = false;
  if (auto* source = _audioSource.get()) {
    source->Stop();
    // Lets go of the shared clip so that an idle player does not keep it in memory.
    source->clip.reset();
    source->outputAudioMixerGroup = nullptr;
    source->volume = 1.0f;
    source->pitch = 1.0f;
  }
  gameObject()->SetActive(false);
}

void PooledAudioSource::Update() {
  if (!_active) return;
  auto* source = _audioSource.get();
  // A missing audio source counts as finished, so the object still goes back to the pool.
  if (source && source->isPlaying()) return;
  if (auto* pool = _pool.get()) pool->Return(gameObject());
}

}  // namespace Talvik::Features::Effects
