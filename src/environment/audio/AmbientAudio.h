#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Talvik::Features::Audio {

class AmbientLayersSO;

// Owns the looping ambient sources it adds to its own object.
class AmbientAudio : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Audio.AmbientAudio")
 public:
  // A looping source per layer, started at once or after a random delay up to its maximum.
  // Sources of earlier calls stay.
  void Initialize(const AmbientLayersSO& ambientLayersSO);
  const std::vector<engine::AudioSource*>& Sources() const { return _sources; }

 private:
  engine::Routine PlayDelayed(engine::Ref<engine::AudioSource> source, float delay);
  std::vector<engine::AudioSource*> _sources;
};

}  // namespace Talvik::Features::Audio
