#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"

namespace Talvik::Features::HoleMap {
class SampleHoleMapProbes;
}

namespace Talvik::Features::Audio {

// Eases one mixer parameter per probed feature mesh (named after the mesh's object) towards
// a level chosen by the nearest probe's distance to that mesh.
class AudioMixerLevelsByProximity : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Audio.AudioMixerLevelsByProximity")
 public:
  struct AttenuationMapping {
    float minSqrDistance = 0.0f;
    float maxSqrDistance = 0.0f;
    float minVolume = -80.0f;  // dB
    float maxVolume = 0.0f;    // dB
  };

  static float TargetVolume(const AttenuationMapping& mapping, float sqrDistance);
  // One easing step over deltaTime.
  void Blend(float deltaTime);

  std::shared_ptr<engine::AudioMixer> _audioMixer;  // scene data
  float blendSpeed = 1.0f;
  AttenuationMapping _defaultAttenuationMapping;
  std::map<const engine::MeshFilter*, AttenuationMapping> _attenuationMappingOverrides;

 protected:
  void Awake() override;
  void Update() override;

 private:
  HoleMap::SampleHoleMapProbes* _sampler = nullptr;
};

}  // namespace Talvik::Features::Audio
