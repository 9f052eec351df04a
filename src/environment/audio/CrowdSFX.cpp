/*
 * Plays crowd clips through one source made in Awake; earlier calls do nothing.
 */
#include "src/environment/audio/CrowdSFX.h"

#include "engine/core/GameObject.h"

namespace Talvik::Features::Audio {

void CrowdSFX::Awake() {
  _audioSource = gameObject()->AddComponent<engine::AudioSource>();
  _audioSource->outputAudioMixerGroup = _audioMixerGroup;
  _audioSource->loop = false;
  _audioSource->playOnAwake = false;
}

void CrowdSFX::PlaySfx(const std::shared_ptr<const engine::AudioClip>& resource) {
  if (!_audioSource) return;
  // Assigned again on each play, so a group set after Awake takes effect.
  _audioSource->outputAudioMixerGroup = _audioMixerGroup;
  _audioSource->clip = resource;
  _audioSource->Play();
}

}  // namespace Talvik::Features::Audio
