#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// A child's size wishes for the layout groups; without one a child wishes for its current size.
class LayoutElement : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.LayoutElement")
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;              // -1: not set
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

// Places the active child rects of its object. Rebuilt at the next UI update when dirty, or at
// once through LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.LayoutGroup")
  TALVIK_REGISTERED(LayoutGroup)
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetDirty() { _dirty = true; }
  bool dirty() const;
  // Places the children now.
  void SetLayout();

 protected:
  void OnEnable() override { _dirty = true; }
  virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
  // 0, 0.5 or 1 along an axis (y: 0 top) for the alignment.
  float AlignmentOnAxis(int axis) const;
  // The child's min, preferred and flexible size along an axis.
  static void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible);
  // Puts a child at `pos` from the parent's top-left, `size` long, along one axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxisKeepingSize(RectTransform& child, int axis, float pos);

 private:
  bool _dirty = true;
  std::size_t _lastChildCount = 0;
};

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

 private:
  int _axis;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  TALVIK_TYPE("UnityEngine.UI.HorizontalLayoutGroup")
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  TALVIK_TYPE("UnityEngine.UI.VerticalLayoutGroup")
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
  TALVIK_TYPE("UnityEngine.UI.GridLayoutGroup")
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

class LayoutRebuilder {
 public:
  // Every layout group in the rect's subtree, parents first, placed now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Dirty layout groups of the scene, parents first.
  static void RebuildDirty();
};

}  // namespace engine
