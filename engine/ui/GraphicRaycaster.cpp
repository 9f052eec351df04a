/*
 * Reports which graphics of one canvas lie under a screen point. It is registered with the event
 * system only while enabled. Raycast relies on the depths numbered by the last canvas update and
 * leaves its hits unsorted, since the event system orders them together with those of other
 * canvases.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void GraphicRaycaster::OnEnable() {
  EventSystem::AddRaycaster(this);
  PointerInput::InstallFrameHook();
}

void GraphicRaycaster::OnDisable() { EventSystem::RemoveRaycaster(this); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  auto* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  // Points off the canvas's display hit nothing.
  const Vector2 display = canvas->renderingDisplaySize();
  if (eventData.position.x < 0 || eventData.position.y < 0 || eventData.position.x > display.x ||
      eventData.position.y > display.y)
    return;
  for (Graphic* g : Registry<Graphic>::Enabled()) {
    // A negative depth means no canvas update has numbered the graphic yet. One below a nested
    // canvas has that canvas as its nearest, so it is left out here.
    if (!g->raycastTarget || g->depth < 0 || g->canvas() != canvas) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(eventData.position)) continue;
    if (!CanvasGroup::BlocksRaycasts(g->gameObject())) continue;
    if (!ScrollRect::Shows(*g) || RectMask2D::Clips(g->gameObject(), eventData.position)) continue;
    // Distance is 0 for every hit, so sorting order and depth decide between them.
    results.push_back({g->gameObject(), 0, canvas->sortingOrder, g->depth});
  }
}

}  // namespace engine
