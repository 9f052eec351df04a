#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject* object) {
  std::optional<Rect> clip;
  for (const GameObject* go = object; go; go = go->Parent()) {
    auto* mask = go->GetComponent<RectMask2D>();
    auto* rect = dynamic_cast<const RectTransform*>(go->transform());
    if (!mask || !mask->isActiveAndEnabled() || !rect) continue;
    const auto corners = rect->GetWorldCorners();
    const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    if (!clip) {
      clip = Rect(x0, y0, x1 - x0, y1 - y0);
      continue;
    }
    const float nx0 = std::max(clip->x, x0), ny0 = std::max(clip->y, y0);
    const float nx1 = std::min(clip->x + clip->width, x1), ny1 = std::min(clip->y + clip->height, y1);
    clip = Rect(nx0, ny0, std::max(nx1 - nx0, 0.0f), std::max(ny1 - ny0, 0.0f));
  }
  return clip;
}

bool RectMask2D::Clips(const GameObject* object, Vector2 p) {
  const std::optional<Rect> clip = ClipRectFor(object);
  return clip && !(p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height);
}

}  // namespace engine
