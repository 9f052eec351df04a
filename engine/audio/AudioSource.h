#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays a clip through a mixer group. Its level each frame is volume times the group's
// level times, blended by spatialBlend, a 1/distance roll-off from the listener.
class AudioSource final : public Behaviour {
  TALVIK_TYPE("UnityEngine.AudioSource")
  TALVIK_REGISTERED(AudioSource)
 public:
  std::shared_ptr<const AudioClip> clip;
  AudioMixerGroup* outputAudioMixerGroup = nullptr;  // none: straight to the output
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  bool isPlaying() const { return _playing; }
  float time() const { return _time; }

  // The level the source plays at now (also when stopped: what it would play at).
  float CurrentGain(float volumeScale = 1.0f) const;
  // Levels pushed and finished voices ended; Audio::Update calls it once a frame.
  void Tick(float deltaTime);

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    std::uint64_t voice;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
    float time;
  };
  std::uint64_t _voice = 0;
  bool _playing = false;
  float _time = 0.0f;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
