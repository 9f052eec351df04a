#pragma once

// A scroll view: a viewport rect showing part of a larger content rect that moves inside it.
// Graphics under the content are clipped to the viewport: one not wholly inside it is not
// drawn and takes no pointer events (cells scrolled out of view). Code scrolls by moving the
// content's anchored position; a horizontal drag over the view does the same.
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
  // The same for any point on screen (pixels) over a graphic under a content rect.
  static bool ShowsPoint(const Component& target, Vector2 screenPoint);
};

}  // namespace engine
