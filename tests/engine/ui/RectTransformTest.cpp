/*
 * Checks where rect transforms, canvases and canvas groups end up, mostly by comparing world
 * corners with figures worked out by hand. The rect transform tests share a fixture that builds a
 * 400 x 200 root and hangs children under it, so an expected corner can be read as an offset from
 * -200..200 by -100..100. The canvas and group tests stand alone and build their own objects.
 * Screen and display sizes are static state, so whichever test or fixture sets them also resets
 * them at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1000, 500, 0);
    root = GameObject::Create("Root")->AddComponent<RectTransform>();
    root->SetSizeDelta({400, 200});
  }
  void TearDown() override {
    // Children made by Child() hang under the root, so destroying the root is the only cleanup the
    // tests do for them.
    Object::DestroyImmediate(root->gameObject());
    Screen::Reset();
  }
  RectTransform* Child(const char* name, RectTransform* parent = nullptr) {
    return GameObject::Create(name, parent ? parent : root)->AddComponent<RectTransform>();
  }
  RectTransform* root = nullptr;
};

// Takes just two opposite corners because the expected rects are axis-aligned. The order runs
// clockwise from the lower left, and z is not compared.
void ExpectCorners(const std::array<Vector3, 4>& c, Vector2 ll, Vector2 ur) {
  EXPECT_NEAR(c[0].x, ll.x, 1e-3);
  EXPECT_NEAR(c[0].y, ll.y, 1e-3);  // lower left
  EXPECT_NEAR(c[1].x, ll.x, 1e-3);
  EXPECT_NEAR(c[1].y, ur.y, 1e-3);  // upper left
  EXPECT_NEAR(c[2].x, ur.x, 1e-3);
  EXPECT_NEAR(c[2].y, ur.y, 1e-3);  // upper right
  EXPECT_NEAR(c[3].x, ur.x, 1e-3);
  EXPECT_NEAR(c[3].y, ll.y, 1e-3);  // lower right
}

TEST_F(RectTransformTest, TheRectTransformTakesTheTransformsPlace) {
  EXPECT_EQ(root->gameObject()->transform(), root);
  // The root stands at its own origin, centred on its pivot.
  EXPECT_EQ(root->rect(), Rect(-200, -100, 400, 200));
}

// For "top-left corner" the anchor lies at (-200, 100). The offset (10, -20) puts the pivot, which
// is the rect's own upper left, at (-190, 80), and a size of 100 x 50 then gives (-190, 30) to
// (-90, 80).
struct AnchorCase {
  const char* name;
  // sizeDelta is added to the distance between the anchors, so it is the plain size only where
  // they coincide. Stretched over 400 x 200, a delta of (-20, -40) leaves 380 x 160.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector2 ll, ur;  // world corners under a 400 x 200 root centred at the origin
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect) {
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {50, 25}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 30}, {-90, 80}},
      {"bottom-right, pivot there", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {145, -95}, {195, -45}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80}, {190, 80}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, 70}, {200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new child for each case keeps one case's anchors from leaking into the next.
    auto* rt = Child(c.name);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    ExpectCorners(rt->GetWorldCorners(), c.ll, c.ur);
  }
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndKeepTheOtherEdge) {
  auto* rt = Child("panel");
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  // Each setter moves its own edge and leaves the opposite one, so the size changes with it:
  // sizeDelta goes from (0, 0) to (-10, -20), then to offsetMax - offsetMin = (-40, -60).
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
  EXPECT_EQ(rt->sizeDelta(), Vector2(-40, -60));
  ExpectCorners(rt->GetWorldCorners(), {-190, -80}, {170, 60});
}

TEST_F(RectTransformTest, ParentSizeChangesMoveAndStretchChildren) {
  auto* panel = Child("panel");
  panel->SetAnchorMin({0, 0});
  panel->SetAnchorMax({1, 1});
  panel->SetSizeDelta({0, 0});
  auto* corner = Child("corner", panel);
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({20, 20});
  corner->SetAnchoredPosition({0, 0});
  // Nothing is set on the panel or the corner after this, so their new places must follow from the
  // parent's size alone. The root's upper right is now (400, 200).
  root->SetSizeDelta({800, 400});  // the panel stretches, the corner follows its corner
  ExpectCorners(corner->GetWorldCorners(), {380, 180}, {400, 200});
  // Scale and position of the root carry into world corners.
  root->SetLocalScale({2, 2, 1});
  root->SetAnchoredPosition({100, 0});
  // World is local times 2 plus (100, 0), so x 380 becomes 860 and y 180 becomes 360.
  ExpectCorners(corner->GetWorldCorners(), {860, 360}, {900, 400});
  EXPECT_TRUE(corner->ContainsScreenPoint({880, 380}));
  EXPECT_FALSE(corner->ContainsScreenPoint({850, 380}));
  // Local points are measured from the pivot, which for this rect is its upper right corner.
  EXPECT_EQ(corner->ScreenPointToLocalPoint({900, 400}), Vector2(0, 0));
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesWithAnchorsSetOneAxis) {
  auto* rt = Child("item");
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
  // The second call must leave the horizontal result alone: x stays at -200 + 10 = -190 to -140,
  // while y runs from 100 - 5 = 95 down to 75.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
  ExpectCorners(rt->GetWorldCorners(), {-190, 75}, {-140, 95});
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0.5f, 0});
  // The anchors span half of 400, which is 200, so a width of 300 needs a sizeDelta of 100.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100);
  // Values that are not finite are refused.
  rt->SetAnchoredPosition({std::numeric_limits<float>::quiet_NaN(), 0});
  EXPECT_TRUE(std::isfinite(rt->anchoredPosition().x));
}

TEST(CanvasScalerTest, ScaleBlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vector2 screen, reference;
    float match, k;
  };
  // The third case tells a log blend from a plain average: the ratios 2 and 0.5 have logs 1 and
  // -1, which cancel to a scale of 1, where averaging would give 1.25. A zero screen or reference
  // side also falls back to 1.
  for (const Case& c : {Case{{1080, 2400}, {1080, 1920}, 0, 1}, Case{{1080, 2400}, {1080, 1920}, 1, 1.25f},
                        Case{{2160, 960}, {1080, 1920}, 0.5f, 1}, Case{{540, 960}, {1080, 1920}, 0.3f, 0.5f},
                        Case{{0, 960}, {1080, 1920}, 0.5f, 1}, Case{{1080, 1920}, {0, 0}, 0.5f, 1}}) {
    EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, c.reference, c.match), c.k, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(CanvasTest, RootCanvasCoversTheScreenAtItsScale) {
  Screen::SetSize(1080, 2400, 0);
  auto* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 1;
  Canvas::ForceUpdateCanvases();
  // A match of 1 takes height alone, 2400 / 1920 = 1.25. The rect is then the screen divided by
  // that scale, 864 x 1920, while its world corners stay in pixels.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
  auto* rt = canvas->rectTransform();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->sizeDelta(), Vector2(864, 1920));
  ExpectCorners(rt->GetWorldCorners(), {0, 0}, {1080, 2400});
  // A second display with its own size.
  canvas->targetDisplay = 1;
  Canvas::SetDisplaySize(1, {1920, 1080});
  // A match of 0 takes width alone, so the scale is now 1920 / 1080.
  scaler->matchWidthOrHeight = 0;
  Canvas::ForceUpdateCanvases();
  ExpectCorners(rt->GetWorldCorners(), {0, 0}, {1920, 1080});
  Canvas::ClearDisplaySizes();
  Object::DestroyImmediate(go);
  Screen::Reset();
}

TEST(CanvasGroupTest, AlphaMultipliesAndSwitchesCombineUpTheHierarchy) {
  auto* outer = GameObject::Create("Outer");
  auto* inner = GameObject::Create("Inner", outer->transform());
  auto* a = outer->AddComponent<CanvasGroup>();
  auto* b = inner->AddComponent<CanvasGroup>();
  a->SetAlpha(0.5f);
  b->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
  a->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::BlocksRaycasts(inner));
  // Ignoring the parents cuts the outer group off from both results: rays are blocked again and
  // alpha goes back from 0.25 to the inner 0.5.
  b->ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::BlocksRaycasts(inner));
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
  // Alpha is clamped, so 7 is stored as 1.
  a->SetAlpha(7);
  EXPECT_FLOAT_EQ(a->alpha(), 1);
  Object::DestroyImmediate(outer);
}

}  // namespace
}  // namespace engine
