/*
 * Separates where touches come from, and whether a position may take one, from the code that uses
 * them, so that platform and simulated sources are interchangeable. GameObject and NativeArea are
 * only declared here; code that needs their members must include their headers.
 */
#pragma once

#include <vector>

#include "engine/core/TypeName.h"
#include "src/shared/input/GestureTouch.h"

namespace engine {
class GameObject;
}

namespace Talvik::Shared {
class NativeArea;
}

namespace Talvik::Features::Gesture {

class IGestureTouchProvider {
  TALVIK_INTERFACE_TYPE("Talvik.Features.Gesture.IGestureTouchProvider")
 public:
  virtual ~IGestureTouchProvider() = default;
  // Appends this frame's touches.
  virtual void PopulateGestureTouches(std::vector<GestureTouch>& touches) = 0;
};

class IGestureTouchValidator {
  TALVIK_INTERFACE_TYPE("Talvik.Features.Gesture.IGestureTouchValidator")
 public:
  virtual ~IGestureTouchValidator() = default;
  // Not const, so an implementation may reuse working storage between calls.
  virtual bool IsPositionValid(engine::Vector2 screenPosition) = 0;
  virtual void SetSystemGestureArea(const Shared::NativeArea& systemGestureArea) = 0;
  virtual void AddPassthroughObject(engine::GameObject* passthroughObject) = 0;
};

}  // namespace Talvik::Features::Gesture
