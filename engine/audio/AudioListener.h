#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {

// Where 3D sources are heard from; the first enabled one counts.
class AudioListener final : public Behaviour {
  TALVIK_TYPE("UnityEngine.AudioListener")
  TALVIK_REGISTERED(AudioListener)
};

}  // namespace engine
