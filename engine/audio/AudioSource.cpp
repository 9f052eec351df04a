/*
 * Runs a source's main voice and its overlapping one-shots on the current audio device. Play and
 * PlayOneShot take a fresh voice id and start it, Tick then pushes level and pitch each frame and
 * releases voices that have ended, and Stop, also run on disable and destroy, silences them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

float AudioSource::CurrentGain(float volumeScale) const {
  float gain = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  // Applied after the clamp, so a group above 0 dB can lift the result past 1.
  if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->Gain();
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend > 0.0f) {
    auto listeners = Registry<AudioListener>::Enabled();
    float attenuation = 1.0f;
    if (!listeners.empty()) {
      const float d = Vector3::Distance(listeners[0]->transform()->position(), transform()->position());
      const float near = std::max(minDistance, 1e-3f);
      // With volume 0.8, blend 0.5, minDistance 1 and a listener 4 away, attenuation is 0.25 and
      // the gain 0.8 * (0.5 + 0.5 * 0.25) = 0.5.
      attenuation = d >= maxDistance ? 0.0f : near / std::max(d, near);
    }
    gain *= (1.0f - blend) + blend * attenuation;
  }
  return gain;
}

void AudioSource::Play() {
  // Restarts the main voice only; one-shots play on.
  if (_voice) Audio::device().Stop(_voice);
  _voice = 0;
  _playing = false;
  _time = 0.0f;
  if (!clip || !isActiveAndEnabled()) return;
  _voice = Audio::NewVoice();
  _playing = true;
  Audio::device().Start(_voice, clip, loop, pitch, CurrentGain());
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  const std::uint64_t voice = Audio::NewVoice();
  Audio::device().Start(voice, oneShot, false, pitch, CurrentGain(volumeScale));
  // The move comes after Start, which still needs the pointer.
  _oneShots.push_back({voice, std::move(oneShot), volumeScale, 0.0f});
}

void AudioSource::Stop() {
  AudioDevice& device = Audio::device();
  if (_voice) device.Stop(_voice);
  for (const OneShot& shot : _oneShots) device.Stop(shot.voice);
  _oneShots.clear();
  _voice = 0;
  _playing = false;
}

void AudioSource::Tick(float deltaTime) {
  AudioDevice& device = Audio::device();
  const float rate = std::max(pitch, 0.0f);
  if (_playing) {
    _time += deltaTime * rate;
    const float length = clip ? clip->length() : 0.0f;
    if (loop && length > 0.0f) _time = std::fmod(_time, length);
    // A device that cannot report ends leaves it to this clock: at pitch 2, a 2-second clip ends
    // after about 1 second.
    const bool ended = !loop && (device.ReportsEnds() ? !device.IsPlaying(_voice) : _time >= length);
    if (ended) {
      device.Stop(_voice);
      _voice = 0;
      _playing = false;
      _time = 0.0f;
    } else {
      device.SetLevel(_voice, CurrentGain(), pitch);
    }
  }
  for (auto it = _oneShots.begin(); it != _oneShots.end();) {
    it->time += deltaTime * rate;
    const bool ended = device.ReportsEnds() ? !device.IsPlaying(it->voice) : it->time >= it->clip->length();
    if (ended) {
      device.Stop(it->voice);
      it = _oneShots.erase(it);
    } else {
      device.SetLevel(it->voice, CurrentGain(it->volumeScale), pitch);
      ++it;
    }
  }
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

// A disabled source is no longer ticked, so its voices must be stopped here.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
