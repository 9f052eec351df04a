/*
 * Checks three UI behaviours: scaling an element for the device and display it is on, placing a
 * corner element by reading direction, and fading an element by how far it overlaps others. The
 * fixture fills in static device, screen and display state, then starts a scene that holds the
 * cameras and the display manager. Objects whose component fields must be set first are built
 * inactive and activated once wired. Most results are read after a few stepped frames; the pivot
 * results are read at once.
 */
#include <gtest/gtest.h>

#include "component/shared/display/DisplayScene.h"
#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/SystemInfo.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/ui/CanvasDisplayConfigResponder.h"
#include "src/shared/ui/PlatformLayout.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;
using engine::Vector3;
using Type = ScaleUIForPlatform::PlatformType;

// A launch monitor with an external display, and the display manager.
class PlatformLayoutTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Device, screen and displays are described before the runtime starts, so the display manager
    // comes up with the second display already connected.
    engine::SystemInfo::Set("K73", 4096, 8, 2000, "Android OS 12");
    engine::Screen::SetSize(1920, 1200, 200);
    engine::Display::Reset();
    engine::Display external;
    external.systemWidth = 1920;
    external.systemHeight = 1080;
    engine::Display::SetConnected({external});
    engine::SceneManager::RegisterScene("Layout", [](engine::Scene&) {
      ::Talvik::Test::BuildCamerasObject();
      ::Talvik::Test::BuildDisplayManager();
    });
    ASSERT_TRUE(engine::Runtime::Start("Layout"));
  }
  // The scene is torn down first, while the faked device is still in place. The resets then keep
  // the static settings from leaking into the next test.
  void TearDown() override {
    ComponentTest::TearDown();
    engine::SystemInfo::Reset();
    engine::Display::Reset();
    engine::Screen::Reset();
  }

  // Builds Canvas > Row > Element and returns the scaling component on the element. A null option
  // leaves the display responder out altogether, which is a different case from a responder with
  // an option set.
  ScaleUIForPlatform* MakeScaled(float match, const CanvasDisplayConfigResponder::DisplayShowOption* option) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->SetActive(false);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
    if (option) canvas->AddComponent<CanvasDisplayConfigResponder>()->_displayShowOption = *option;
    auto* parent = engine::GameObject::Create("Row", canvas->transform());
    parent->AddComponent<engine::RectTransform>();
    auto* row = parent->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 10;
    // The order is left, right, top, bottom. The odd values leave fractions when scaled by 0.75,
    // which shows how they are rounded.
    row->padding = engine::RectOffset{10, 15, 7, 3};
    auto* element = engine::GameObject::Create("Element", parent->transform());
    element->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(200, 50));
    auto* own = element->AddComponent<engine::VerticalLayoutGroup>();
    auto* s = element->AddComponent<ScaleUIForPlatform>();
    s->_parentLayoutGroup = row;
    s->_selfLayoutGroup = own;
    canvas->SetActive(true);
    return s;
  }
};

TEST_F(PlatformLayoutTest, LaunchMonitorScalesByCanvasAndDisplay) {
  using Option = CanvasDisplayConfigResponder::DisplayShowOption;
  const Option dual = Option::HideForDualDisplay, second = Option::ShowOnSecondDisplay;
  struct Case {
    float match;
    const Option* option;
    Type want;
    float factor;
  };
  // The external display stays connected in all four rows. Match 1 still counts as the
  // single-display layout, match 0.5 as the primary of two with or without the hide option, and a
  // canvas shown on the second display is not scaled.
  const Case cases[] = {
      {1.0f, nullptr, Type::K73SingleDisplay, 0.75f},
      {0.5f, &dual, Type::K73DualDisplayPrimary, 1.2f},
      {0.5f, nullptr, Type::K73DualDisplayPrimary, 1.2f},
      {0.5f, &second, Type::Standard, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.want));
    ScaleUIForPlatform* s = MakeScaled(c.match, c.option);
    Frames(2);
    EXPECT_EQ(s->platformType(), c.want);
    auto* rect = s->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->localScale().x, c.factor, 1e-5);
    if (c.factor == 1.2f) {
      // The size grows along with the scale: 200 x 50 times 1.2 is 240 x 60.
      EXPECT_NEAR(rect->sizeDelta().x, 240, 1e-3);
      EXPECT_NEAR(rect->sizeDelta().y, 60, 1e-3);
    }
    if (c.factor == 0.75f) {
      const engine::RectOffset& pad = s->_parentLayoutGroup->padding;
      // Padding is cut down to whole units, not rounded: 10 * 0.75 = 7.5 gives 7, and 15 * 0.75 =
      // 11.25 gives 11. Spacing is a float and keeps its 7.5.
      EXPECT_EQ(pad.left, 7);
      EXPECT_EQ(pad.right, 11);
      EXPECT_EQ(pad.top, 5);
      EXPECT_EQ(pad.bottom, 2);
      EXPECT_FLOAT_EQ(s->_parentLayoutGroup->spacing, 7.5f);
    }
    // Removed at once, so that the next round's lookup by name can find only its own canvas.
    engine::Object::DestroyImmediate(engine::GameObject::Find("Canvas"));
  }
}

TEST_F(PlatformLayoutTest, PivotFollowsReadingDirectionAndOrientation) {
  // Turns the fixture's device into a portrait phone without a second display; the frames let the
  // running scene take that up before the badge exists.
  engine::Display::SetConnected({});
  engine::Screen::SetSize(1080, 2340, 400);
  Frames(20);
  auto* object = engine::GameObject::Create("Badge");
  object->SetActive(false);
  auto* rt = object->AddComponent<engine::RectTransform>();
  auto* pivot = object->AddComponent<UpdateUIPivot>();
  // Only the portrait settings are filled in, since the screen is taller than wide.
  pivot->_ltrPortrait = {UpdateUIPivot::Alignment::Top_Left, Vector2(-20, -30)};
  pivot->_rtlPortrait = {UpdateUIPivot::Alignment::Bottom_Left, Vector2(20, 30)};
  object->SetActive(true);
  EXPECT_EQ(rt->pivot(), Vector2(0, 1));
  // The change of direction reaches the active component directly; no frame is stepped before the
  // checks.
  UITraits::UpdateRTL(true);
  EXPECT_EQ(rt->pivot(), Vector2(0, 0));
  // Both anchors collapse onto the pivot's corner, so the offset (20, 30) is measured from the
  // bottom left.
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(rt->anchorMax(), Vector2(0, 0));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(20, 30));
}

TEST_F(PlatformLayoutTest, OverlappingElementsFadeByTheirOverlap) {
  auto make = [](const char* name, float y) {
    auto* o = engine::GameObject::Create(name);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetSizeDelta(Vector2(40, 40));
    r->SetAnchoredPosition(Vector2(0, y));
    return r;
  };
  engine::RectTransform* a = make("A", 35);
  // B lies exactly under the faded element but is not in its avoid list, so it must not affect the
  // alpha.
  engine::RectTransform* b = make("B", 0);
  auto* object = engine::GameObject::Create("Faded");
  object->SetActive(false);
  auto* own = object->AddComponent<engine::RectTransform>();
  own->SetSizeDelta(Vector2(40, 40));
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* fade = object->AddComponent<GoTranslucentWhenOverlappingByRadius>();
  fade->_canvasGroup = group;
  fade->_rectTransformsToAvoid = {a};
  object->SetActive(true);
  Frames(1);
  // Each 40-wide element counts as a circle of radius 20, so centres 35 apart overlap by 40 - 35 =
  // 5. Half of the fade range of 10 takes half of the 0.75 drop: 1 - 0.375 = 0.625.
  EXPECT_NEAR(group->alpha(), 0.625f, 1e-4);  // overlap 5 of 10
  a->SetAnchoredPosition(Vector2(0, 25));
  Frames(1);
  // An overlap of 15 is past the range of 10, so the alpha stops at its floor of 0.25.
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-4);  // overlap 15
  a->SetAnchoredPosition(Vector2(0, 100));
  Frames(1);
  EXPECT_NEAR(group->alpha(), 1.0f, 1e-4);
  // A value the component would not choose here, so a write by it would show.
  group->SetAlpha(0.5f);
  Frames(1);  // nothing moved: not written again
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  (void)b;
}

}  // namespace
}  // namespace Talvik::Shared
