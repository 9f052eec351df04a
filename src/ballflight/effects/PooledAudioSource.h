/*
 * Joins an audio source to the pool callbacks, so that a sound needs no owner to clean up after
 * it. The pool is remembered on creation, and the active flag limits the automatic return to
 * objects in use.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "src/shared/util/IPooledObject.h"

namespace Talvik::Features::Effects {

// A one-shot sound player that goes back to its pool when the sound ends.
class PooledAudioSource final : public engine::Behaviour, public Shared::IPooledObject {
  TALVIK_TYPE("Talvik.Features.Effects.PooledAudioSource")
 public:
  void Play(std::shared_ptr<const engine::AudioClip> audioResource, engine::AudioMixerGroup* mixerGroup,
            float volume, float pitch);

  void OnPooledObjectCreated(Shared::PrefabPool* pool) override;
  void OnTakeFromPool(Shared::PrefabPool* pool) override;
  void OnReturnToPool(Shared::PrefabPool* pool) override;

  // Null until Awake has found or added the source.
  engine::AudioSource* audioSource() const { return _audioSource.get(); }
  bool isActive() const { return _active; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  // Set by OnPooledObjectCreated; without it the object never returns itself.
  engine::Ref<Shared::PrefabPool> _pool;
  bool _active = false;
};

}  // namespace Talvik::Features::Effects
