/*
 * Gives access to the ambient and crowd sounds and drives the master volume. FadeIn and FadeOut
 * only record a direction and a length; later Update calls move the volume, so a fade reversed
 * midway carries on from the current level.
 */
#pragma once

#include <limits>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::Audio {

class AmbientAudio;
class CrowdSFX;

// Holds the ambient sources and the crowd sounds and fades the mixer's master volume.
class AudioManager : public Shared::Singleton<AudioManager> {
  TALVIK_TYPE("Talvik.Features.Audio.AudioManager")
 public:
  static constexpr const char* MasterVolumeParam = "MasterVolume";
  static constexpr float DecibelsPerAmplitudeRatio = 20.0f;
  // Keeps log10 finite: 20 * log10(0.0001) is -80 dB, where 0 would give minus infinity.
  static constexpr float ZeroVolume = 0.0001f;
  static constexpr float MaxVolume = 1.0f;

  void SetMasterVolume(float volume01);
  void FadeIn() { _isFadingIn = true; }
  void FadeOut(float fadeOutDuration) {
    _fadeOutDuration = fadeOutDuration;
    _isFadingIn = false;
  }
  float SignedDuration() const { return _isFadingIn ? _fadeInDuration : -_fadeOutDuration; }
  CrowdSFX* GetCrowdSFX() const { return _crowdSFX.get(); }
  Audio::AmbientAudio* AmbientAudio() const { return _ambientAudio.get(); }
  float MasterVolume01() const { return _masterVolume01; }

  engine::Ref<CrowdSFX> _crowdSFX;                       // scene data
  engine::Ref<Audio::AmbientAudio> _ambientAudio;        // scene data
  std::shared_ptr<engine::AudioMixer> _audioMixer;       // scene data
  float _fadeInDuration = 1.0f;
  float _fadeOutDuration = 1.0f;
  // With the volume starting at 0, this keeps the mixer at its floor until FadeIn.
  bool _isFadingIn = false;

 protected:
  void Update() override;

 private:
  float _masterVolume01 = 0.0f;
  // Starts far outside the volume range, so the first call passes the change test.
  float _lastSet = std::numeric_limits<float>::lowest();
};

}  // namespace Talvik::Features::Audio
