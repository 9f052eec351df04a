#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class GameObject;

// Clips everything drawn on its object and below it to its rectangle: pixels outside are not
// drawn and touches outside do not hit. Nested masks clip to the overlap of their rectangles.
// A scroll view's viewport clips its content the same way (ScrollRect).
//
//   mapImage->AddComponent<RectMask2D>();  // icons and labels under the map stop at its edges
class RectMask2D : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.RectMask2D")
 public:
  // The screen rectangle (pixels, bottom-left origin) that clips an object: the overlap of every
  // active mask at or above it and of the viewport of every active scroll view whose content
  // holds it; none when nothing clips it.
  static std::optional<Rect> ClipRectFor(const GameObject* object);
  static bool Clips(const GameObject* object, Vector2 screenPoint);
};

}  // namespace engine
