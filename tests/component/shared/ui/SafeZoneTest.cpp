#include <gtest/gtest.h>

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
    DisplaySettings::SetExternalDisplayMirrorMode(false);
  }

  AdjustUIForSafeZone* MakeCanvas(CanvasDisplayConfigResponder::DisplayShowOption* option = nullptr) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = Vector2(1920, 1080);
    scaler->matchWidthOrHeight = 0.5f;
    if (option) canvasObject->AddComponent<CanvasDisplayConfigResponder>()->_displayShowOption = *option;
    auto* zoneObject = engine::GameObject::Create("SafeZone", canvasObject->transform());
    auto* zone = zoneObject->AddComponent<engine::RectTransform>();
    zone->SetAnchorMin(Vector2(0, 0));
    zone->SetAnchorMax(Vector2(1, 1));
    zone->SetSizeDelta(Vector2(0, 0));
    auto* adjuster = zoneObject->AddComponent<AdjustUIForSafeZone>();
    adjuster->_safeZonePanelTransform = zone;
    canvasObject->SetActive(true);
    adjuster->OnSafeZoneUpdated.Add([this] { ++updates; });
    return adjuster;
  }

  int updates = 0;
};

TEST_F(SafeZoneTest, InsetsBecomeCanvasUnitsOfThePortraitDisplay) {
  EXPECT_FLOAT_EQ(AdjustUIForSafeZone::ResolutionRatio(1080, 2340, Vector2(1920, 1080), 0.5f), 1.109375f);
  EXPECT_FLOAT_EQ(AdjustUIForSafeZone::ResolutionRatio(1920, 1080, Vector2(1920, 1080), 7.0f), 1.0f);  // match clamped
  AdjustUIForSafeZone* adjuster = MakeCanvas();
  Frames(3);
  auto* zone = adjuster->_safeZonePanelTransform.get();
  EXPECT_EQ(zone->offsetMax(), Vector2(0, 0));  // no insets yet
  int before = updates;
  UITraits::UpdateSafeArea(R"({"Top": 120, "Bottom": 60, "Left": 0, "Right": 0})");
  Frames(8);
  EXPECT_GT(updates, before);
  EXPECT_TRUE(adjuster->SafeZoneInsets().IsNative);
  EXPECT_NEAR(zone->offsetMax().y, -120 / 1.109375f, 1e-3);
  EXPECT_NEAR(zone->offsetMin().y, 60 / 1.109375f, 1e-3);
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
  EXPECT_EQ(adjuster->_safeZonePanelTransform->offsetMax(), Vector2(0, 0));
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>()->targetDisplay, 1);
}

TEST_F(SafeZoneTest, HiddenForASingleDisplayStaysOffWhenItsPanelShows) {
  auto* object = engine::GameObject::Create("Overlay");
  object->SetActive(false);
  auto* canvas = object->AddComponent<engine::Canvas>();
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) rect = object->AddComponent<engine::RectTransform>();
  auto* panel = object->AddComponent<AnimatedPanel>();
  panel->_rectTransform = rect;
  panel->_canvasRectTransform = rect;
  panel->_hideOnAwake = false;
  auto* responder = object->AddComponent<CanvasDisplayConfigResponder>();
  responder->_displayShowOption = CanvasDisplayConfigResponder::DisplayShowOption::HideForSingleDisplay;
  responder->_animatedPanel = panel;
  object->SetActive(true);
  EXPECT_FALSE(canvas->enabled());
  panel->ShowPanel(0);
  EXPECT_FALSE(canvas->enabled());
}

TEST_F(SafeZoneTest, AHideOptionWithoutAPanelIsReported) {
  engine::LogCapture capture;
  auto option = CanvasDisplayConfigResponder::DisplayShowOption::HideForDualDisplay;
  MakeCanvas(&option);
  EXPECT_TRUE(capture.Contains(
      "Canvas - _animatedPanel is required for DisplayShowOption.HideForSingleDisplay or DisplayShowOption.HideForDualDisplay "
      "in CanvasDisplayConfigResponder"));
}

}  // namespace
}  // namespace Talvik::Shared
