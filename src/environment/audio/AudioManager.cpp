/*
 * Steps a master volume between 0 and 1 every frame and passes it to the mixer in decibels when it
 * has changed.
 */
#include "src/environment/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "src/environment/audio/AmbientAudio.h"
#include "src/environment/audio/CrowdSFX.h"
#include "src/shared/settings/GameSettings.h"

namespace Talvik::Features::Audio {

void AudioManager::Update() {
  // The sign carries the direction: a 2 s fade-out and a 0.02 s frame give 0.02 / -2 = -0.01.
  const float duration = SignedDuration();
  // A zero duration jumps straight to the end of the fade.
  const float step = duration == 0.0f ? (_isFadingIn ? 1.0f : -1.0f) : engine::Time::deltaTime() / duration;
  _masterVolume01 = std::clamp(_masterVolume01 + step, 0.0f, 1.0f);
  SetMasterVolume(_masterVolume01);
}

void AudioManager::SetMasterVolume(float volume01) {
  // The negated comparison also sends NaN to the floor. The sound setting is read on each call, so
  // a mute takes effect at the next Update.
  const float v = (!Shared::GameSettings::SoundEnabled() || !(volume01 >= ZeroVolume)) ? ZeroVolume
                                                                                       : std::min(volume01, MaxVolume);
  const float tolerance = std::max(1e-6f * std::max(std::fabs(v), std::fabs(_lastSet)),
                                   8.0f * std::numeric_limits<float>::denorm_min());
  if (std::fabs(v - _lastSet) < tolerance) return;
  if (_audioMixer) _audioMixer->SetFloat(MasterVolumeParam, DecibelsPerAmplitudeRatio * std::log10(v));
  _lastSet = v;
}

}  // namespace Talvik::Features::Audio
