/*
 * Pulls world positions from the overlays and pushes image positions into their views. Awake
 * caches the overlay components and the MapView beside them; from then on each late update asks
 * the overlays for their current counts and records, so an overlay can move, add or drop items
 * without notifying the controller. Visibility and selection run over the same cached lists, and
 * selection stops at the first hit.
 */
#include "src/views/mapview/MapViewOverlayController.h"

namespace Talvik::Features::MapView {

void MapViewOverlayController::Awake() {
  _annotationOverlays = gameObject()->GetComponents<IAnnotationOverlay>();
  _lineOverlays = gameObject()->GetComponents<ILineOverlay>();
  _polyLineOverlays = gameObject()->GetComponents<IPolyLineOverlay>();
  _mapView = engine::Ref<MapView>(GetComponent<MapView>());
}

void MapViewOverlayController::SetOverlayVisibility(bool visible) {
  for (IAnnotationOverlay* o : _annotationOverlays) o->ToggleAnnotationVisibility(visible);
  for (ILineOverlay* o : _lineOverlays) o->ToggleLineVisibility(visible);
  for (IPolyLineOverlay* o : _polyLineOverlays) o->TogglePolyLineVisibility(visible);
  if (auto* panel = _overlayPanel.get()) panel->SetActive(visible);
  if (auto* safezone = _overlaySafezone.get()) safezone->SetActive(visible);
}

void MapViewOverlayController::UpdateOverlays() {
  MapView* map = _mapView.get();
  // Without a MapView there is no projection, so the views keep their last positions.
  if (!map) return;
  for (IAnnotationOverlay* o : _annotationOverlays) {
    const int count = o->NumberOfAnnotations();
    for (int i = 0; i < count; ++i)
      if (engine::RectTransform* view = o->AnnotationViewAtIndex(i))
        view->SetAnchoredPosition(map->GetAnchoredPosition(o->AnnotationAtIndex(i).Position));
  }
  for (ILineOverlay* o : _lineOverlays) {
    const int count = o->NumberOfLines();
    for (int i = 0; i < count; ++i) {
      const MapLineOverlay line = o->LineAtIndex(i);
      if (Shared::UILineRenderer* renderer = o->LineRendererAtIndex(i)) {
        renderer->SetPointPosition(0, map->GetAnchoredPosition(line.Start));
        renderer->SetPointPosition(1, map->GetAnchoredPosition(line.End));
      }
    }
  }
  for (IPolyLineOverlay* o : _polyLineOverlays) {
    const int count = o->NumberOfPolyLines();
    for (int i = 0; i < count; ++i) {
      const MapPolyLineOverlay record = o->PolyLineAtIndex(i);
      Shared::UILineRenderer* renderer = o->PolyLineRendererAtIndex(i);
      if (!renderer) continue;
      // One buffer serves all polylines, which avoids a new allocation for each. It is refilled in
      // position order so that CustomData still matches by index.
      _polyLineBuffer.clear();
      for (const engine::Vector3& p : record.Positions) _polyLineBuffer.push_back(map->GetAnchoredPosition(p));
      renderer->SetPoints(_polyLineBuffer, record.CustomData);
      renderer->SetClosed(record.Closed);
    }
  }
}

void MapViewOverlayController::HandleSelection(engine::Vector2 point) {
  for (IAnnotationOverlay* o : _annotationOverlays) {
    int hit = -1;
    const int count = o->NumberOfAnnotations();
    for (int i = 0; i < count && hit < 0; ++i) {
      engine::RectTransform* view = o->AnnotationViewAtIndex(i);
      if (!o->AnnotationAtIndex(i).IsSelectable || !view) continue;
      const engine::Rect r = view->rect();
      // Lower edges count and upper ones do not: x 0 with width 10 takes 0 but not 10, so a border
      // shared by two adjoining rects belongs to one of them.
      if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height) hit = i;
    }
    if (hit >= 0) {
      o->SelectAnnotationAtIndex(hit);
      return;
    }
  }
}

}  // namespace Talvik::Features::MapView
