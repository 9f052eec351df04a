#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A 300 x 200 panel centred at the origin with n 50 x 40 children.
class LayoutGroupTest : public ::testing::Test {
 protected:
  void TearDown() override { Object::DestroyImmediate(panel->gameObject()); }
  template <class Group>
  Group* Panel(int children) {
    panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
    panel->SetSizeDelta({300, 200});
    for (int i = 0; i < children; ++i) {
      auto* rt = GameObject::Create("Item" + std::to_string(i), panel)->AddComponent<RectTransform>();
      rt->SetSizeDelta({50, 40});
      items.push_back(rt);
    }
    return panel->gameObject()->AddComponent<Group>();
  }
  // Lower-left corner of an item relative to the panel's top-left, y down.
  Vector2 TopLeft(int i) const {
    const auto c = items[static_cast<std::size_t>(i)]->GetWorldCorners();
    return Vector2(c[1].x + 150, 100 - c[1].y);
  }
  Vector2 Size(int i) const {
    const Rect r = items[static_cast<std::size_t>(i)]->rect();
    return Vector2(r.width, r.height);
  }
  RectTransform* panel = nullptr;
  std::vector<RectTransform*> items;
};

TEST_F(LayoutGroupTest, HorizontalRowWithPaddingSpacingAndAlignment) {
  auto* row = Panel<HorizontalLayoutGroup>(3);
  row->padding = {10, 10, 5, 5};
  row->spacing = 4;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(TopLeft(0), Vector2(10, 5));
  EXPECT_EQ(TopLeft(1), Vector2(64, 5));
  EXPECT_EQ(TopLeft(2), Vector2(118, 5));
  EXPECT_EQ(Size(2), Vector2(50, 40));

  // Centred in the middle: the leftover room split on both sides.
  row->childAlignment = TextAnchor::MiddleCenter;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(TopLeft(0), Vector2(10 + (280 - 158) / 2.0f, 5 + (190 - 40) / 2.0f));
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheRoomByFlexibleWeight) {
  auto* row = Panel<HorizontalLayoutGroup>(2);
  row->childControlWidth = true;
  row->childControlHeight = true;
  row->childForceExpandWidth = false;
  auto* wide = items[1]->gameObject()->AddComponent<LayoutElement>();
  wide->flexibleWidth = 1;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(Size(0), Vector2(50, 200));   // preferred width, full height
  EXPECT_EQ(Size(1), Vector2(250, 200));  // takes the rest
  EXPECT_EQ(TopLeft(1), Vector2(50, 0));

  // An ignored child is left where it is; an inactive one takes no room.
  wide->ignoreLayout = true;
  items[0]->gameObject()->SetActive(false);
  items[1]->SetSizeDelta({10, 10});
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(Size(1), Vector2(10, 10));
}

TEST_F(LayoutGroupTest, VerticalColumnStacksDownFromTheTop) {
  auto* column = Panel<VerticalLayoutGroup>(3);
  column->spacing = 10;
  column->childControlWidth = true;
  column->childForceExpandHeight = false;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TopLeft(i), Vector2(0, 50.0f * i)) << i;
    EXPECT_EQ(Size(i), Vector2(300, 40)) << i;
  }
}

TEST_F(LayoutGroupTest, GridFillsRowsByColumnConstraint) {
  auto* grid = Panel<GridLayoutGroup>(5);
  grid->cellSize = {60, 30};
  grid->spacing = {5, 10};
  grid->padding = {10, 0, 20, 0};
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // Flexible: as many 60 px columns as fit in 290 px, so four.
  EXPECT_EQ(TopLeft(3), Vector2(10 + 3 * 65, 20));
  EXPECT_EQ(TopLeft(4), Vector2(10, 60));
  EXPECT_EQ(Size(4), Vector2(60, 30));
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(TopLeft(2), Vector2(10, 60));
  EXPECT_EQ(TopLeft(3), Vector2(75, 60));
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 0;  // treated as one row
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(TopLeft(4), Vector2(10 + 4 * 65, 20));
}

TEST_F(LayoutGroupTest, GroupsAreDirtyAfterChangesAndNestedGroupsFollowTheirParent) {
  auto* column = Panel<VerticalLayoutGroup>(2);
  column->childControlWidth = true;
  column->childControlHeight = true;
  auto* row = items[0]->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->childControlWidth = true;
  row->childControlHeight = true;
  auto* cell = GameObject::Create("Cell", items[0])->AddComponent<RectTransform>();
  EXPECT_TRUE(column->dirty());
  LayoutRebuilder::RebuildDirty();
  EXPECT_FALSE(column->dirty());
  // The row got its size from the column first, then filled its cell.
  EXPECT_EQ(Size(0), Vector2(300, 100));
  EXPECT_EQ(cell->rect().width, 300);
  EXPECT_EQ(cell->rect().height, 100);
  GameObject::Create("Late", panel)->AddComponent<RectTransform>();
  EXPECT_TRUE(column->dirty());  // a new child
}

}  // namespace
}  // namespace engine
