/*
 * Drives the volume of a looping, initially silent audio source from the object's movement and the
 * time since the current playback began. Each playback change resets the timer and carry times,
 * and each Step takes the lower of a movement volume and an end-of-carry fade, then eases the
 * audible volume toward it.
 */
#include "src/ballflight/wind/WindBySpeed.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"

namespace Talvik::Features::Wind {

namespace {
float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, so an empty range counts as not yet entered.
  if (a == b) return 0.0f;
  return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}
}  // namespace

void WindBySpeed::Awake() {
  _previousPosition = transform()->position();
  _currentSpeed = 0.0f;
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->clip = _resource;
  source->outputAudioMixerGroup = _audioMixerGroup;
  source->loop = true;
  source->playOnAwake = false;
  source->volume = 0.0f;
  source->Play();
  _audioSource = source;
}

void WindBySpeed::Start() {
  auto* provider = ShotSim::SimPlaybackEngineProvider::Instance();
  if (!provider) return;
  _playbackChangedToken = provider->OnCurrentPlaybackChanged.Add(this, [this](ShotSim::SimPlaybackEngine* playback) {
    // A cleared current playback has no carry to follow.
    if (playback && playback->Sim()) OnCurrentPlaybackChanged(*playback->Sim());
  });
}

void WindBySpeed::OnDestroy() {
  if (auto* provider = ShotSim::SimPlaybackEngineProvider::Instance())
    provider->OnCurrentPlaybackChanged.Remove(_playbackChangedToken);
}

void WindBySpeed::OnCurrentPlaybackChanged(const ShotSim::SimulationResult& result) {
  _timer = 0.0f;
  _apexTime = result.Metrics ? result.Metrics->CarryApexDuration : 0.0f;
  _carryDuration = result.Metrics ? result.Metrics->CarryDuration : 0.0f;
}

void WindBySpeed::Update() { Step(engine::Time::deltaTime()); }

void WindBySpeed::Step(float dt) {
  // The measure divides by the frame time: a paused frame has none.
  if (!(dt > 0.0f)) return;
  _timer += dt;
  engine::Vector3 position = transform()->position();
  // Squared distance over the frame time, not a speed: the range is set in this measure.
  _currentSpeed = (position - _previousPosition).sqrMagnitude() / dt;
  _previousPosition = position;
  float a = InverseLerp(_volumeSpeedRange.x, _volumeSpeedRange.y, _currentSpeed);
  // The fade lasts as long as the descent, held between the two limits. With limits 0.5 and 1, a
  // carry of 6 and an apex at 3, w is 1 and the fade runs from 5 to 6.
  float w = std::max(MinFade(), std::min(MaxFade(), _carryDuration - _apexTime));
  float fadeStart = _carryDuration - w;
  // Before any playback the carry is 0, so b is already 1 and the target stays silent.
  float b = w == 0.0f ? 0.0f : InverseLerp(fadeStart, _carryDuration, _timer);
  _targetVolume = std::clamp(std::min(a, 1.0f - b), 0.0f, 1.0f);
  // The clamp prevents overshoot: at a lerp speed of 10, a 0.02 s frame closes a fifth of the gap
  // and one of 0.1 s or more closes it all.
  _currentVolume += (_targetVolume - _currentVolume) * std::clamp(dt * _lerpSpeed, 0.0f, 1.0f);
  if (auto* source = _audioSource.get()) source->volume = _currentVolume;
}

}  // namespace Talvik::Features::Wind
