/*
 * Derives a rectangle's size and local position from anchors, pivot, anchored position and size
 * delta. The setters store a value and then call Changed, which re-places this rect and the child
 * rects below it. Sizes are not cached: rect() asks ParentSize, which asks the parent's rect(),
 * and so on up the chain. Setters ignore non-finite input, keeping it out of that chain.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
  if (!Finite(v)) return;
  _anchorMin = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (!Finite(v)) return;
  _anchorMax = v;
  Changed();
}
void RectTransform::SetPivot(Vector2 v) {
  if (!Finite(v)) return;
  _pivot = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (!Finite(v)) return;
  _anchoredPosition = v;
  Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (!Finite(v)) return;
  _sizeDelta = v;
  Changed();
}

// Moves the lower-left edges and leaves offsetMax where it is. With pivot 0.5, position 0 and size
// delta 100, going from -50 to -30 gives size delta 80 and position 10, so the upper edge stays at
// 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  if (!Finite(v)) return;
  const Vector2 offset = v - offsetMin();
  _sizeDelta -= offset;
  _anchoredPosition += offset * (Vector2(1, 1) - _pivot);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  if (!Finite(v)) return;
  const Vector2 offset = v - offsetMax();
  _sizeDelta += offset;
  _anchoredPosition += offset * _pivot;
  Changed();
}

Vector2 RectTransform::ParentSize() const {
  auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  if (!parentRect) return Vector2(0, 0);
  const Rect r = parentRect->rect();
  return Vector2(r.width, r.height);
}

// With a parent 800 wide, anchors 0 to 1 and size delta -20, the width is 780; pivot 0.5 then puts
// the left edge at -390.
Rect RectTransform::rect() const {
  const Vector2 size = ParentSize() * (_anchorMax - _anchorMin) + _sizeDelta;
  return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
          Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  const Matrix4x4& m = localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

// The anchors' span is subtracted because rect() adds it back: in a parent 400 wide, anchors 0 to
// 0.5 span 200, so a size of 300 needs a size delta of 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) return;
  const int i = static_cast<int>(axis);
  _sizeDelta[i] = size - ParentSize()[i] * (_anchorMax[i] - _anchorMin[i]);
  Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  if (!std::isfinite(inset) || !std::isfinite(size)) return;
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  _anchorMin[axis] = anchor;
  _anchorMax[axis] = anchor;
  _sizeDelta[axis] = size;
  // The position refers to the pivot, not the edge. For the right edge, inset 10, size 100 and
  // pivot 0.5 give -60, which puts the rect's right side at -10.
  _anchoredPosition[axis] = end ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
  Changed();
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
  const Vector3 local = InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, position().z));
  return Vector2(local.x, local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  return rect().Contains(ScreenPointToLocalPoint(screenPoint));
}

void RectTransform::PlaceSelf() {
  Vector2 reference(0, 0);
  if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) {
    const Rect pr = parentRect->rect();
    // When the anchors are apart, the reference point lies between them at the pivot's fraction.
    // Under a parent that is not a rect it stays at (0, 0).
    const Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    reference = Vector2(pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y);
  }
  const Vector3 current = localPosition();
  const Vector3 placed(reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, current.z);
  if (placed.x != current.x || placed.y != current.y) SetLocalPosition(placed);
}

void RectTransform::Refresh() {
  PlaceSelf();
  GameObject* go = gameObject();
  if (!go) return;
  // The recursion stops at a child that is not a rect; rects below it take no size or reference
  // point from this one.
  for (const auto& child : go->Children())
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) rt->Refresh();
}

}  // namespace engine
