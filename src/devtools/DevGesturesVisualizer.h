#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Talvik::Features::Gesture::Dev {

// A developer overlay of the touches that stays hidden: its object is switched off when made.
class DevGesturesVisualizer : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Gesture.Dev.DevGesturesVisualizer")
 protected:
  void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace Talvik::Features::Gesture::Dev
