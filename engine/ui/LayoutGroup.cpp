/*
 * Sizes and places the children of layout groups in a row, a column or a grid. LayoutRebuilder
 * collects groups, either those under one object or the dirty ones, sorts them by hierarchy depth
 * and calls SetLayout on each. SetLayout clears the dirty state and passes the eligible children
 * to the virtual Arrange, which writes positions through SetChildAlongAxis. Parents have to run
 * first because a nested group reads its own rect when it arranges.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<RectTransform*> LayoutChildren(const GameObject& go) {
  std::vector<RectTransform*> out;
  for (const auto& child : go.Children()) {
    if (!child->activeSelf()) continue;
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (!rt) continue;
    auto* element = child->GetComponent<LayoutElement>();
    // A disabled element has no say, so its child still takes part in the layout.
    if (element && element->enabled() && element->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

int Depth(const GameObject* go) {
  int d = 0;
  for (auto* p = go->Parent(); p; p = p->Parent()) ++d;
  return d;
}

void RebuildSorted(std::vector<LayoutGroup*> groups) {
  // Parents first, so children are placed inside their final parent rects.
  std::stable_sort(groups.begin(), groups.end(),
                   [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
  for (auto* g : groups) g->SetLayout();
}

}  // namespace

bool LayoutGroup::dirty() const {
  // The count notices added or removed children without any call to mark the group. It includes
  // inactive children, as does the count SetLayout stores.
  return _dirty || (gameObject() && gameObject()->Children().size() != _lastChildCount);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The alignment counts across rows of three, so value 5 gives 1 on the x axis and 0.5 on the y
  // axis: far right, halfway down.
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Without an enabled LayoutElement the child's current size serves as its preferred size, with no
// minimum and no flexible weight. A negative element value means unset and leaves that default in
// place.
void LayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) {
  const Rect r = child.rect();
  min = 0;
  preferred = axis == 0 ? r.width : r.height;
  flexible = 0;
  auto* e = child.gameObject()->GetComponent<LayoutElement>();
  if (!e || !e->enabled()) return;
  const float m = axis == 0 ? e->minWidth : e->minHeight;
  const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
  const float f = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
  if (m >= 0) min = m;
  if (p >= 0) preferred = p;
  if (f >= 0) flexible = f;
  // With minimum 50 and preferred 30 the preferred size becomes 50.
  preferred = std::max(preferred, min);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Positions count from the left edge rightward and from the top edge downward.
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxisKeepingSize(RectTransform& child, int axis, float pos) {
  const Rect r = child.rect();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

void LayoutGroup::SetLayout() {
  GameObject* go = gameObject();
  auto* self = go ? dynamic_cast<RectTransform*>(transform()) : nullptr;
  // Cleared before Arrange, so a mark made while arranging survives to the next pass.
  _dirty = false;
  if (!self) return;
  _lastChildCount = go->Children().size();
  Arrange(*self, LayoutChildren(*go));
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  const Rect r = self.rect();
  const float size[2] = {r.width, r.height};
  const float padStart[2] = {padding.left, padding.top};
  const float padTotal[2] = {padding.left + padding.right, padding.top + padding.bottom};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const int main = _axis, cross = 1 - _axis;

  // Along the main axis: preferred sizes, then the room left shared by flexible weights.
  std::vector<float> sizes(children.size());
  float total = 0, flexTotal = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    float mn, pref, flex;
    ChildSizes(*children[i], main, mn, pref, flex);
    // Forced expansion gives each child a weight of at least 1, so even children without a
    // flexible size share the spare room.
    if (control[main] && expand[main]) flex = std::max(flex, 1.0f);
    sizes[i] = control[main] ? pref : (main == 0 ? children[i]->rect().width : children[i]->rect().height);
    total += sizes[i];
    flexTotal += control[main] ? flex : 0;
  }
  // The empty case is split off because size() - 1 is unsigned and would wrap around.
  const float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
  const float inner = size[main] - padTotal[main];
  // Negative when the children don't fit. They then keep their sizes, start at the padding and run
  // past the far end.
  float room = inner - total - gaps;
  if (flexTotal > 0 && room > 0) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      float mn, pref, flex;
      ChildSizes(*children[i], main, mn, pref, flex);
      if (control[main] && expand[main]) flex = std::max(flex, 1.0f);
      // With 300 inside, children of 50 and 100 and a gap of 10, the room is 140. Weights 1 and 3
      // add 35 and 105, giving 85 and 205, which fill the 300 with the gap. The weights must be
      // worked out as in the first loop, or the shares would not add up to the room.
      sizes[i] += room * flex / flexTotal;
    }
    // The room is used up, so the alignment must not shift the children as well.
    room = 0;
  }
  // Without growth the leftover room is placed by the alignment (y counts down from the top).
  float pos = padStart[main] + std::max(0.0f, room) * AlignmentOnAxis(main);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    SetChildAlongAxis(child, main, pos, sizes[i]);
    pos += sizes[i] + spacing;

    float mn, pref, flex;
    ChildSizes(child, cross, mn, pref, flex);
    const float crossInner = size[cross] - padTotal[cross];
    // A controlled child fills the cross axis if it expands or has a flexible weight, otherwise it
    // takes its preferred size. A child that isn't controlled keeps its current size.
    float crossSize = control[cross] ? ((expand[cross] || flex > 0) ? crossInner : pref)
                                     : (cross == 0 ? child.rect().width : child.rect().height);
    const float offset = padStart[cross] + (crossInner - crossSize) * AlignmentOnAxis(cross);
    SetChildAlongAxis(child, cross, offset, crossSize);
  }
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  const Rect r = self.rect();
  const int n = static_cast<int>(children.size());
  // Without children the column count would drop to 0 below and the row count would divide by it.
  if (n == 0) return;
  int columns = 1;
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Division rounded up: 7 children in 3 rows need 3 columns.
    columns = (n + count - 1) / count;
  } else {
    // One extra spacing is added because the last column has no gap after it; the small constant
    // keeps an exact fit from being floored away. Width 320 with cells of 100 and gaps of 10 gives
    // 330.001 / 110, so 3 columns.
    const float width = r.width - padding.left - padding.right + spacing.x + 0.001f;
    const float step = cellSize.x + spacing.x;
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor(width / step))) : 1;
  }
  // Unused columns are dropped so that the alignment places only the cells in use.
  columns = std::min(columns, n);
  const int rows = (n + columns - 1) / columns;
  const Vector2 used(columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
  const float startX = padding.left + (r.width - padding.left - padding.right - used.x) * AlignmentOnAxis(0);
  const float startY = padding.top + (r.height - padding.top - padding.bottom - used.y) * AlignmentOnAxis(1);
  for (int i = 0; i < n; ++i) {
    // Cells fill left to right, then top to bottom.
    const int col = i % columns, row = i / columns;
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, startX + col * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  std::vector<LayoutGroup*> groups;
  // Takes every active group found under the object, dirty or not.
  for (auto* g : rect->gameObject()->GetComponentsInChildren<LayoutGroup>(false))
    if (g->isActiveAndEnabled()) groups.push_back(g);
  RebuildSorted(std::move(groups));
}

void LayoutRebuilder::RebuildDirty() {
  std::vector<LayoutGroup*> groups;
  // Groups are gathered before any of them runs, so one that first becomes dirty during the
  // rebuild waits for the next call.
  for (LayoutGroup* g : Registry<LayoutGroup>::Enabled())
    if (g->dirty()) groups.push_back(g);
  if (!groups.empty()) RebuildSorted(std::move(groups));
}

}  // namespace engine
