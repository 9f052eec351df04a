#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Talvik::Features::Audio {

// The crowd's reactions, one at a time on one source.
class CrowdSFX : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Audio.CrowdSFX")
 public:
  void PlayLightApplause() { PlaySfx(_lightApplause); }
  void PlayMediumApplause() { PlaySfx(_mediumApplause); }
  void PlayHeavyApplause() { PlaySfx(_heavyApplause); }
  void PlayDisappointment() { PlaySfx(_disappointment); }
  // Cuts off whatever the source was playing.
  void PlaySfx(const std::shared_ptr<const engine::AudioClip>& resource);

  engine::AudioMixerGroup* _audioMixerGroup = nullptr;  // scene data
  std::shared_ptr<const engine::AudioClip> _lightApplause, _mediumApplause, _heavyApplause, _disappointment;

 protected:
  void Awake() override;

 private:
  engine::AudioSource* _audioSource = nullptr;
};

}  // namespace Talvik::Features::Audio
