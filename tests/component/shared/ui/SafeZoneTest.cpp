/*
 * Checks that a panel stretched over a canvas is pulled in by the device's safe-area insets, and
 * that display options decide whether a canvas is adjusted or shown at all. Insets arrive as a
 * JSON message in screen pixels, are converted to canvas units by the canvas scale, and end up as
 * the panel's offsets. The fixture starts the scene on a portrait phone without an external
 * display; one test connects a display afterwards. Frames are stepped between a message and its
 * checks so that the adjuster can apply it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "component/shared/display/DisplayScene.h"
#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/ui/AdjustUIForSafeZone.h"
#include "src/shared/ui/CanvasDisplayConfigResponder.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {
namespace {

using engine::Vector2;

// A portrait phone, the display manager, and a canvas whose safe-zone panel stretches over it.
class SafeZoneTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Screen::SetSize(1080, 2340, 400);
    engine::Display::Reset();
    engine::SceneManager::RegisterScene("SafeZone", [](engine::Scene&) {
      ::Talvik::Test::BuildCamerasObject();
      ::Talvik::Test::BuildDisplayManager();
    });
    ASSERT_TRUE(engine::Runtime::Start("SafeZone"));
  }
  void TearDown() override {
    ComponentTest::TearDown();
    engine::Display::Reset();
    engine::Screen::Reset();
    // Mirror mode is a static setting, so it is put back here along with the screen and displays.
    DisplaySettings::SetExternalDisplayMirrorMode(false);
  }

  // Builds an inactive canvas with a stretched child panel, wires the adjuster to that panel, then
  // activates the whole tree. A null option means no display responder is added.
  AdjustUIForSafeZone* MakeCanvas(CanvasDisplayConfigResponder::DisplayShowOption* option = nullptr, float match = 0.5f) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // A landscape reference is used even on the portrait phone, so the two axes scale by very
    // different ratios and a mix-up between them shows in the results.
    scaler->referenceResolution = Vector2(1920, 1080);
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = match;
    if (option) canvasObject->AddComponent<CanvasDisplayConfigResponder>()->_displayShowOption = *option;
    auto* zoneObject = engine::GameObject::Create("SafeZone", canvasObject->transform());
    auto* zone = zoneObject->AddComponent<engine::RectTransform>();
    zone->SetAnchorMin(Vector2(0, 0));
    zone->SetAnchorMax(Vector2(1, 1));
    // With anchors at 0 and 1 and no size delta the panel covers the canvas exactly. Its offsets
    // start at zero, so a later offset comes from the insets.
    zone->SetSizeDelta(Vector2(0, 0));
    auto* adjuster = zoneObject->AddComponent<AdjustUIForSafeZone>();
    adjuster->_safeZonePanelTransform = zone;
    canvasObject->SetActive(true);
    // Subscribed after activation, so an event raised while the canvas wakes is not counted.
    adjuster->OnSafeZoneUpdated.Add([this] { ++updates; });
    return adjuster;
  }

  int updates = 0;
};

TEST_F(SafeZoneTest, InsetsBecomeCanvasUnitsOfThePortraitDisplay) {
  AdjustUIForSafeZone* adjuster = MakeCanvas();
  Frames(3);
  auto* zone = adjuster->_safeZonePanelTransform.get();
  EXPECT_EQ(zone->offsetMax(), Vector2(0, 0));  // no insets yet
  // Earlier frames may already have raised updates, so only the increase after the message is
  // checked.
  int before = updates;
  UITraits::UpdateSafeArea(R"({"Top": 120, "Bottom": 60, "Left": 0, "Right": 0})");
  Frames(8);
  EXPECT_GT(updates, before);
  EXPECT_TRUE(adjuster->SafeZoneInsets().IsNative);
  // The canvas's own scale on 1080 x 2340 at match 0.5: sqrt(1080/1920 * 2340/1080).
  const float k = std::sqrt(1080.0f / 1920.0f * 2340.0f / 1080.0f);
  // At match 0.5 the scale is the geometric mean of the axis ratios 0.5625 and 2.1667, about
  // 1.104. The 120 px top inset becomes about 108.7 canvas units and the 60 px bottom inset about
  // 54.3.
  EXPECT_NEAR(adjuster->ReferenceToActualResolutionRatio(), k, 1e-5);
  // The top edge moves down, which makes its offset negative; the bottom edge moves up, which
  // makes its offset positive.
  EXPECT_NEAR(zone->offsetMax().y, -120 / k, 1e-3);
  EXPECT_NEAR(zone->offsetMin().y, 60 / k, 1e-3);
}

// Whatever the match and the orientation, the panel's edges land the inset pixels inside the
// display's edges. (Blending the axis ratios with the reference axes swapped in portrait put
// the top edge 67.5 px down at match 0, under a 120 px notch, and 213 px down at match 1.)
TEST_F(SafeZoneTest, ThePanelClearsTheInsetsAtEveryMatchInBothOrientations) {
  // Four different insets make swapped sides visible. They are sent before the canvases exist, so
  // each new canvas has to pick up the current area and not just later changes.
  UITraits::UpdateSafeArea(R"({"Top": 120, "Bottom": 60, "Left": 30, "Right": 90})");
  struct Case {
    int width, height;
    float match;
  };
  const Case cases[] = {{1080, 2340, 0}, {1080, 2340, 0.5f}, {1080, 2340, 1},
                        {2340, 1080, 0}, {2340, 1080, 0.5f}, {2340, 1080, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    // The size changes before the canvas is built, so each canvas starts in its own orientation.
    engine::Screen::SetSize(c.width, c.height, 400);
    AdjustUIForSafeZone* adjuster = MakeCanvas(nullptr, c.match);
    Frames(8);
    // Brings the layout up to date, so the corners reflect the offsets the frames have just set.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = adjuster->_safeZonePanelTransform->GetWorldCorners();  // screen pixels
    // Corner 0 is the bottom left and corner 2 the top right. On 1080 x 2340 the panel must span x
    // 30 to 990 and y 60 to 2220, whatever the match.
    EXPECT_NEAR(corners[0].x, 30, 0.01);
    EXPECT_NEAR(corners[0].y, 60, 0.01);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width) - 90, 0.01);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height) - 120, 0.01);
    engine::Object::DestroyImmediate(engine::GameObject::Find("Canvas"));
  }
}

TEST_F(SafeZoneTest, ACanvasOnTheExternalDisplayKeepsItsOffsets) {
  engine::Display ext;
  ext.systemWidth = 1920;
  ext.systemHeight = 1080;
  engine::Display::SetConnected({ext});
  auto option = CanvasDisplayConfigResponder::DisplayShowOption::ShowOnSecondDisplay;
  AdjustUIForSafeZone* adjuster = MakeCanvas(&option);
  UITraits::UpdateSafeArea(R"({"Top": 120, "Bottom": 60, "Left": 0, "Right": 0})");
  Frames(15);
  EXPECT_FALSE(adjuster->OnPrimaryDisplay());
  // The insets belong to the phone's own screen, so a canvas on another display ignores them: no
  // offset and no event.
  EXPECT_EQ(adjuster->_safeZonePanelTransform->offsetMax(), Vector2(0, 0));
  EXPECT_EQ(updates, 0);
  // Display 0 is the primary one, so index 1 is the external display.
  EXPECT_EQ(engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>()->targetDisplay, 1);
}

TEST_F(SafeZoneTest, HiddenForASingleDisplayStaysOffWhenItsPanelShows) {
  auto* object = engine::GameObject::Create("Overlay");
  object->SetActive(false);
  auto* canvas = object->AddComponent<engine::Canvas>();
  auto* rect = object->GetComponent<engine::RectTransform>();
  // Adds a rect only when the object has none yet, so it never gets a second one.
  if (!rect) rect = object->AddComponent<engine::RectTransform>();
  auto* panel = object->AddComponent<AnimatedPanel>();
  panel->_rectTransform = rect;
  panel->_canvasRectTransform = rect;
  // The panel must not hide itself on waking; otherwise the first check could not tell the
  // responder's work from the panel's.
  panel->_hideOnAwake = false;
  auto* responder = object->AddComponent<CanvasDisplayConfigResponder>();
  responder->_displayShowOption = CanvasDisplayConfigResponder::DisplayShowOption::HideForSingleDisplay;
  responder->_animatedPanel = panel;
  object->SetActive(true);
  EXPECT_FALSE(canvas->enabled());
  // Showing the panel must not override the responder while only one display is connected.
  panel->ShowPanel(0);
  EXPECT_FALSE(canvas->enabled());
}

TEST_F(SafeZoneTest, AHideOptionWithoutAPanelIsReported) {
  // Capturing starts before the canvas is built, because the message is logged while that happens.
  engine::LogCapture capture;
  auto option = CanvasDisplayConfigResponder::DisplayShowOption::HideForDualDisplay;
  MakeCanvas(&option);
  EXPECT_TRUE(capture.Contains(
      "Canvas - _animatedPanel is required for DisplayShowOption.HideForSingleDisplay or DisplayShowOption.HideForDualDisplay "
      "in CanvasDisplayConfigResponder"));
}

}  // namespace
}  // namespace Talvik::Shared
