#pragma once

// A scroll view: a viewport rect showing part of a larger content rect that moves inside it.
// What lies under the content is clipped to the viewport as under a RectMask2D (nothing is
// drawn or hit outside it), and a graphic not wholly inside the viewport is hidden whole
// (cells scrolled part way out of view). Code scrolls by moving the content's anchored
// position; a horizontal drag over the view does the same.
//
//   auto* scroll = viewObject->AddComponent<ScrollRect>();
//   scroll->content = contentObject->GetComponent<RectTransform>();  // viewport: its own rect
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class RectTransform;

class ScrollRect : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.ScrollRect")
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rect
  bool horizontal = true;
  bool vertical = false;

  RectTransform* viewRect() const;
  // False when the graphic lies under a scroll view's content and not wholly inside its viewport.
  static bool Shows(const Graphic& graphic);
};

}  // namespace engine
