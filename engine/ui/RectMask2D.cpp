/*
 * Finds the screen rectangle that limits an object by climbing its ancestors and intersecting
 * every mask or viewport box that applies. Clips then tests a point against it. No rectangle means
 * nothing clips, while a zero-sized one can mean that the boxes do not overlap.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// The screen box around a rectangle's corners.
Rect ScreenBox(const RectTransform& rect) {
  // The box is axis-aligned, so for a rotated rectangle it covers more than the rectangle itself.
  const auto corners = rect.GetWorldCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector3& p : corners) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool IsAtOrBelow(const GameObject* object, const Transform* top) {
  for (const Transform* t = object->transform(); t; t = t->parent())
    if (t == top) return true;
  return false;
}

}  // namespace

// A scroll view's viewport clips what lies in its content as a mask on the viewport would.
std::optional<Rect> RectMask2D::ClipRectFor(const GameObject* object) {
  std::optional<Rect> clip;
  auto narrow = [&clip](const RectTransform* rect) {
    if (!rect) return;
    const Rect box = ScreenBox(*rect);
    if (!clip) {
      clip = box;
      return;
    }
    const float x0 = std::max(clip->x, box.x), y0 = std::max(clip->y, box.y);
    const float x1 = std::min(clip->xMax(), box.xMax()), y1 = std::min(clip->yMax(), box.yMax());
    // Boxes spanning x 0 to 100 and 50 to 150 leave 50 to 100. Disjoint boxes would give a
    // negative width, hence the clamp to zero.
    clip = Rect(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
  };
  for (const GameObject* go = object; go; go = go->Parent()) {
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
      narrow(dynamic_cast<const RectTransform*>(go->transform()));
    // The test starts from the original object, not from go, so parts of a scroll view outside its
    // content are not clipped by its viewport.
    if (auto* scroll = go->GetComponent<ScrollRect>();
        scroll && scroll->isActiveAndEnabled() && scroll->content && IsAtOrBelow(object, scroll->content.get()))
      narrow(scroll->viewRect());
  }
  return clip;
}

bool RectMask2D::Clips(const GameObject* object, Vector2 p) {
  const std::optional<Rect> clip = ClipRectFor(object);
  return clip && !(p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height);
}

}  // namespace engine
