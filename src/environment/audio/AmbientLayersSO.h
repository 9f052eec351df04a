#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "src/environment/biome/PostProcessVolume.h"

namespace Talvik::Features::Audio {

// One looping ambient sound of a biome, started after a random delay up to its maximum.
class AmbientLayer {
 public:
  AmbientLayer(std::shared_ptr<const engine::AudioClip> audio, engine::AudioMixerGroup* mixerGroup, float maxStartDelay)
      : _audio(std::move(audio)), _mixerGroup(mixerGroup), _maxStartDelay(maxStartDelay) {}
  const std::shared_ptr<const engine::AudioClip>& Audio() const { return _audio; }
  engine::AudioMixerGroup* MixerGroup() const { return _mixerGroup; }
  float MaxStartDelay() const { return _maxStartDelay; }

 private:
  std::shared_ptr<const engine::AudioClip> _audio;
  engine::AudioMixerGroup* _mixerGroup;
  float _maxStartDelay;
};

// A biome's ambient layers; initialising hands them to the audio manager's ambient audio.
class AmbientLayersSO : public HoleMap::AmbientLayersSO {
 public:
  static constexpr const char* SettingsPath = "settings/AmbientLayersSO.json";

  std::vector<AmbientLayer> layers;
  const std::vector<AmbientLayer>& Layers() const { return layers; }
  void Initialize() override;

  // Layers from the settings file: clips are packaged sound paths, groups are looked up in
  // the mixer by name. A clip that does not load drops its layer (logged).
  static std::shared_ptr<AmbientLayersSO> Load(const engine::AudioMixer& mixer, const std::string& path = SettingsPath);
};

}  // namespace Talvik::Features::Audio
