#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A transform with a rectangle laid out against its parent's rectangle: anchors (fractions of
// the parent rect), a pivot (fraction of its own rect), the pivot's offset from the anchor
// reference point, and a size added to the anchors' span. Stands as the object's first
// component in place of the Transform. Its local position follows from these values; changing
// them re-places the child rectangles at once.
class RectTransform : public Transform {
  TALVIK_TYPE("UnityEngine.RectTransform")
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);
  // Edges relative to the anchors: lower-left and upper-right.
  Vector2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2(1, 1) - _pivot); }
  void SetOffsetMax(Vector2 v);

  // In local space, relative to the pivot.
  Rect rect() const;
  // Lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, at `inset` from it, with that size along the edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The screen point in this rect's local space (screen-space canvas: world = screen pixels).
  Vector2 ScreenPointToLocalPoint(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // Re-places this rect and every child rect under it (after reparenting).
  void Refresh();
  // The parent rect's size, zero when the parent is not a rect.
  Vector2 ParentSize() const;

 private:
  void Changed() { Refresh(); }
  void PlaceSelf();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
