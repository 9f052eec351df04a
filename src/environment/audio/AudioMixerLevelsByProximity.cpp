/*
 * Each frame takes the nearest probe's squared distances to feature meshes and eases one mixer
 * parameter per mesh. Blend picks the mapping for a mesh and TargetVolume turns its distance into
 * a level.
 */
#include "src/environment/audio/AudioMixerLevelsByProximity.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/environment/features/HoleMapProbes.h"

namespace Talvik::Features::Audio {

float AudioMixerLevelsByProximity::TargetVolume(const AttenuationMapping& m, float s) {
  const float span = m.minSqrDistance - m.maxSqrDistance;
  // With min 0 and max 100, a squared distance of 25 gives (25 - 100) / -100 = 0.75, so -80 to 0
  // dB yields -20 dB. Equal bounds give minVolume and avoid a division by zero.
  const float t = span == 0.0f ? 0.0f : std::clamp((s - m.maxSqrDistance) / span, 0.0f, 1.0f);
  return m.minVolume + (m.maxVolume - m.minVolume) * t;
}

void AudioMixerLevelsByProximity::Awake() { _sampler = GetComponent<HoleMap::SampleHoleMapProbes>(); }

void AudioMixerLevelsByProximity::Update() { Blend(engine::Time::deltaTime()); }

void AudioMixerLevelsByProximity::Blend(float deltaTime) {
  if (!_sampler || !_audioMixer) return;
  HoleMap::HoleMapProbe* probe = _sampler->NearestProbe();
  if (!probe) return;
  // Capped at 1 so that a long frame lands on the target without overshooting.
  const float k = std::clamp(blendSpeed * deltaTime, 0.0f, 1.0f);
  for (const auto& [filter, sqrDistance] : probe->FeatureSqrDistances) {
    if (!filter) continue;
    auto it = _attenuationMappingOverrides.find(filter.get());
    const AttenuationMapping& mapping = it != _attenuationMappingOverrides.end() ? it->second : _defaultAttenuationMapping;
    const std::string& parameter = filter->gameObject()->name();
    const float current = _audioMixer->GetFloat(parameter);
    _audioMixer->SetFloat(parameter, current + (TargetVolume(mapping, sqrDistance) - current) * k);
  }
}

}  // namespace Talvik::Features::Audio
