#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Half a pixel: a cell laid exactly on the viewport's edge still counts as inside.
constexpr float EdgeTolerance = 0.5f;

struct Box {
  float x0, y0, x1, y1;
};

Box WorldBox(const RectTransform& r) {
  auto c = r.GetWorldCorners();
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vector3& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  return b;
}

// The nearest scroll view whose content holds the object, or none.
ScrollRect* EnclosingScroll(const GameObject* go) {
  for (Transform* t = go->transform(); t; t = t->parent())
    for (Transform* up = t->parent(); up; up = up->parent())
      if (auto* s = up->gameObject()->GetComponent<ScrollRect>())
        if (s->content && s->content->transform() == t) return s;
  return nullptr;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (viewport) return viewport.get();
  return GetComponent<RectTransform>();
}

// The clipping to the viewport is RectMask2D's, which takes the viewport for a mask over the
// content; this only hides the cells it would cut.
bool ScrollRect::Shows(const Graphic& graphic) {
  ScrollRect* scroll = EnclosingScroll(graphic.gameObject());
  if (!scroll || !scroll->isActiveAndEnabled()) return true;
  RectTransform* view = scroll->viewRect();
  auto* own = graphic.GetComponent<RectTransform>();
  if (!view || !own) return true;
  Box v = WorldBox(*view), g = WorldBox(*own);
  return g.x0 >= v.x0 - EdgeTolerance && g.y0 >= v.y0 - EdgeTolerance && g.x1 <= v.x1 + EdgeTolerance &&
         g.y1 <= v.y1 + EdgeTolerance;
}

}  // namespace engine
