#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/SimulationResult.h"

namespace Talvik::Features::Wind {

// A looping rush of air that follows how fast its object moves and fades out toward the end
// of the current shot's carry.
class WindBySpeed final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Wind.WindBySpeed")
 public:
  // Scene data.
  std::shared_ptr<const engine::AudioClip> _resource;
  engine::AudioMixerGroup* _audioMixerGroup = nullptr;
  engine::Vector2 _volumeSpeedRange{0.0f, 1.0f};
  float _lerpSpeed = 10.0f;
  engine::Vector2 _fadeDurationMinMax{0.5f, 1.0f};

  float MinFade() const { return _fadeDurationMinMax.x; }
  float MaxFade() const { return _fadeDurationMinMax.y; }

  // A new current playback: restarts the fade timing from its carry.
  void OnCurrentPlaybackChanged(const ShotSim::SimulationResult& result);
  // One frame of dt seconds (Update passes the frame time).
  void Step(float dt);

  float currentVolume() const { return _currentVolume; }
  float targetVolume() const { return _targetVolume; }
  float currentSpeed() const { return _currentSpeed; }
  engine::AudioSource* audioSource() const { return _audioSource.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  float _targetVolume = 0.0f;
  float _currentVolume = 0.0f;
  engine::Vector3 _previousPosition;
  float _currentSpeed = 0.0f;
  float _timer = 0.0f;
  float _apexTime = 0.0f;
  float _carryDuration = 0.0f;
  engine::EventToken _playbackChangedToken;
};

}  // namespace Talvik::Features::Wind
