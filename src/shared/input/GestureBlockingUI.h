#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace Talvik::Features::Gesture {

// Marks a UI object that blocks touches from starting gestures, as a button does.
class GestureBlockingUI : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Gesture.GestureBlockingUI")
};

}  // namespace Talvik::Features::Gesture
