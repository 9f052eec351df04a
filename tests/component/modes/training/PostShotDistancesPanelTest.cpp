/*
 * Checks where the panel puts its hit and flag labels and what they say after a shot. The fixture
 * builds a screen, camera, canvas and safe zone of known sizes, so each expected anchor and offset
 * can be worked out by hand. A test passes the ball and flag as world points made from viewport
 * points, runs a frame so that tracking places the labels, and reads their rects. The texts, in
 * contrast, are written at once by the configure call and by a unit change.
 */
#include "src/modes/training/PostShotDistancesPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "component/ComponentFixture.h"
#include "component/shared/host/AnsweringHost.h"
#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/settings/Measurement.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using GameModes::PostShotDistancesPanel;

// A 1600 x 900 screen, a camera down +z from the origin, and the panel's labels in a safe zone
// inset 100 units on the left.
class PostShotDistancesPanelTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    ResetSettingsStores();
    // Answers only the label lookup. Returning nullopt leaves other calls to whatever else handles
    // them, while a key absent from the map is answered with a null value.
    answering.Install([this](const engine::HostCall& call) -> std::optional<engine::HostValue> {
      if (call.method != "getLocalizedStringNoParam") return std::nullopt;
      auto found = labels.find(call.args.at(0).text);
      return found == labels.end() ? engine::HostValue::Null() : engine::HostValue::String(found->second);
    });
    engine::SceneManager::RegisterScene("Panels", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start("Panels"));
    engine::Screen::SetSize(1600, 900, 400);  // the root canvas covers the screen
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // Matches 1600 / 900, so viewport points and screen points agree.
    camera->SetAspect(16.0f / 9.0f);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasRect = canvasObject->GetComponent<RectTransform>();
    // The canvas may have brought its own rect; a second one must not be added.
    if (!canvasRect) canvasRect = canvasObject->AddComponent<RectTransform>();
    safeZone = Rect(canvasRect, "SafeZone", {0.5f, 0.5f});
    // Stretched over the whole canvas and then cut by 100 on the left, which leaves 1500 x 900 on
    // this screen.
    safeZone->SetAnchorMin({0, 0});
    safeZone->SetAnchorMax({1, 1});
    safeZone->SetOffsetMin({100, 0});
    safeZone->SetOffsetMax({0, 0});
    GameObject* go = GameObject::Create("Panel", safeZone);
    // Inactive until all fields are assigned, so the panel is first enabled with its references
    // complete.
    go->SetActive(false);
    panel = go->AddComponent<PostShotDistancesPanel>();
    panel->_safeZonePanel = safeZone;
    // The pivot at the bottom edge makes this label reach its full 80 above its anchor and nothing
    // below it. The stacking offsets in the tests depend on that.
    panel->_distanceHitPanel = hit = Rect(safeZone, "Hit", {0.5f, 0});
    panel->_distanceToFlagPanel = flag = Rect(safeZone, "Flag", {0.5f, 0.5f});
    // A child of the flag label, so it moves along with it.
    panel->_directionIndicatorPanel = arrow = Rect(flag, "Arrow", {0.5f, 0.5f});
    panel->_distanceHitText = Text(go, "HitText");
    panel->_distanceHitUnitText = Text(go, "HitUnit");
    panel->_distanceToFlagText = Text(go, "FlagText");
    panel->_distanceToFlagUnitText = Text(go, "FlagUnit");
    go->SetActive(true);
    Frames(1);  // the canvas takes the screen's size in the frame's UI phase
  }
  void TearDown() override {
    // The screen and the localisation plugin are static and would keep this size and these labels
    // for later tests.
    engine::Screen::Reset();
    Shared::LocalizationPlugin::Reset();
    ComponentTest::TearDown();
  }

  static RectTransform* Rect(engine::Transform* parent, const char* name, Vector2 pivot) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetPivot(pivot);
    // All labels are 80 high; the expected vertical offsets are built from this.
    rect->SetSizeDelta({200, 80});
    return rect;
  }
  static engine::Text* Text(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent->transform())->AddComponent<engine::Text>();
  }

  // A world point at the viewport point (x, y), 10 m out.
  Vector3 At(float x, float y) const { return camera->ViewportToWorldPoint(Vector3(x, y, 10)); }

  // The installed handler captures the fixture and reads the label map on each call.
  AnsweringHost answering;
  std::map<std::string, std::string> labels{{"lbl_meter", "m"}, {"lbl_yard", "yd"}, {"lbl_foot", "ft"}};
  engine::Camera* camera = nullptr;
  RectTransform* canvasRect = nullptr;
  RectTransform* safeZone = nullptr;
  PostShotDistancesPanel* panel = nullptr;
  RectTransform *hit = nullptr, *flag = nullptr, *arrow = nullptr;
};

TEST_F(PostShotDistancesPanelTest, PlacesTheLabelsByWhereTheBallAndTheFlagAreOnScreen) {
  struct Case {
    const char* what;
    Vector2 ball, flag;
    Vector2 hitAnchor;
    Vector2 flagAnchor, flagPivot, flagPosition;
    bool arrowShown;
    float arrowDegrees;
  };
  // The safe zone is 1500 wide from x = 100: a viewport x of 0.5 is (800 - 100) / 1500 in it.
  const float mid = 700.0f / 1500;
  // With the flag in view its label sits in the bottom-right corner, 50 in from both edges.
  // Otherwise it shares the hit label's anchor: above it by 80 for that label plus 40 for half of
  // its own height, or below by 0 + 40 if the ball is near the top. Arrow angles run
  // counter-clockwise from the right in normalised units: in the last case atan2(1.5 - 0.9, 0.5 -
  // 0.4667) is 86.82 degrees.
  const Case cases[] = {
      {"flag in view: bottom-right corner", {0.5f, 0.5f}, {0.8f, 0.6f}, {mid, 0.5f}, {1, 0}, {1, 0}, {-50, 50}, false, 0},
      {"flag off to the right: stacked above, arrow right", {0.5f, 0.5f}, {1.5f, 0.5f}, {mid, 0.5f}, {mid, 0.5f},
       {0.5f, 0.5f}, {0, 80 + 40}, true, 0},
      {"flag behind on the left: arrow left", {0.5f, 0.3f}, {-0.5f, 0.3f}, {mid, 0.3f}, {mid, 0.3f}, {0.5f, 0.5f},
       {0, 120}, true, 180},
      {"ball near the top: the flag's label goes below", {0.5f, 0.9f}, {0.5f, 1.5f}, {mid, 0.9f}, {mid, 0.9f},
       {0.5f, 0.5f}, {0, -(0 + 40)}, true, 86.82f},  // from the anchor in the safe zone to the viewport point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->ConfigureDistancesAndStartTracking(120, At(c.ball.x, c.ball.y), At(c.flag.x, c.flag.y), false);
    // Placement happens in the frame's update, not in the configure call.
    Frames(1);
    EXPECT_NEAR(hit->anchorMin().x, c.hitAnchor.x, 1e-4f);
    EXPECT_NEAR(hit->anchorMin().y, c.hitAnchor.y, 1e-4f);
    // Equal anchors make the label a fixed-size box at one point instead of one stretched with the
    // safe zone.
    EXPECT_EQ(hit->anchorMin(), hit->anchorMax());
    EXPECT_NEAR(flag->anchorMin().x, c.flagAnchor.x, 1e-4f);
    EXPECT_NEAR(flag->anchorMin().y, c.flagAnchor.y, 1e-4f);
    EXPECT_EQ(flag->pivot(), c.flagPivot);
    EXPECT_NEAR(flag->anchoredPosition().x, c.flagPosition.x, 1e-3f);
    EXPECT_NEAR(flag->anchoredPosition().y, c.flagPosition.y, 1e-3f);
    EXPECT_EQ(arrow->gameObject()->activeSelf(), c.arrowShown);
    if (c.arrowShown) {
      const float z = arrow->localEulerAngles().z;
      EXPECT_NEAR(std::fmod(z - c.arrowDegrees + 720, 360.0f), 0, 0.5f) << z;
    }
  }
}

TEST_F(PostShotDistancesPanelTest, ACompactPortraitScreenPutsTheFlagAtTheTopRight) {
  engine::Screen::SetSize(1080, 2400, 400);  // a phone held upright
  // The fixture's camera carries the same tag, so it is switched off before another main camera
  // takes its place.
  camera->SetEnabled(false);
  // The cameras object as the first scene makes it, woken once whole.
  auto* cameras = GameObject::Create("Cameras");
  cameras->SetActive(false);
  cameras->AddComponent<Shared::CamerasProvider>();
  GameObject* main = GameObject::Create("Main Camera", cameras->transform());
  main->SetTag("MainCamera");
  // Also replaces the fixture's pointer, so that At() converts through the camera now in use.
  cameras->AddComponent<Shared::Cameras>()->mainCamera = camera = main->AddComponent<engine::Camera>();
  cameras->SetActive(true);
  auto* manager = GameObject::Create("DisplayManager")->AddComponent<Shared::DisplayManager>();
  Frames(30);  // the set-up settles over a few frames
  ASSERT_TRUE(manager->CurrentDisplayConfig());
  // The corner choice under test depends on this display type, so the test ends here if the set-up
  // did not arrive at it.
  ASSERT_EQ(manager->CurrentDisplayConfig()->PrimaryDisplayProperties->DisplayType, Shared::DisplayType::Compact);
  // The flag is in view, which on the wide screen meant the bottom-right corner; here it has to be
  // the top-right one, again 50 in from both edges and without an arrow.
  panel->ConfigureDistancesAndStartTracking(5, At(0.5f, 0.5f), At(0.2f, 0.7f), false);
  Frames(1);
  EXPECT_EQ(flag->anchorMin(), Vector2(1, 1));
  EXPECT_EQ(flag->pivot(), Vector2(1, 1));
  EXPECT_EQ(flag->anchoredPosition(), Vector2(-50, -50));
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST_F(PostShotDistancesPanelTest, ASafeZoneWithoutSizeKeepsTheLastPlacement) {
  // A valid placement first, as the reference that the size-less zones must not disturb.
  panel->ConfigureDistancesAndStartTracking(120, At(0.5f, 0.5f), At(1.5f, 0.5f), false);
  Frames(1);
  const Vector2 hitAnchor = hit->anchorMin(), flagPosition = flag->anchoredPosition();
  // On the 1600 x 900 canvas these leave 1600 - 100 - 1500 = 0 in width and 900 - 900 = 0 in
  // height. An anchor is a share of the zone's size, so placing by it would divide by zero.
  const Vector2 offsets[][2] = {{{100, 0}, {-1500, 0}}, {{100, 0}, {0, -900}}};  // zero width, zero height
  for (const auto& o : offsets) {
    safeZone->SetOffsetMin(o[0]);
    safeZone->SetOffsetMax(o[1]);
    // Ball and flag differ from the first call, so an unchanged anchor proves that placement was
    // skipped and not merely repeated.
    panel->ConfigureDistancesAndStartTracking(120, At(0.2f, 0.2f), At(0.6f, 0.6f), false);
    Frames(1);
    EXPECT_EQ(hit->anchorMin(), hitAnchor);
    EXPECT_TRUE(std::isfinite(hit->anchorMin().x) && std::isfinite(hit->anchorMin().y));
    EXPECT_EQ(flag->anchoredPosition(), flagPosition);
  }
  // Stopped, the labels stay where they are.
  safeZone->SetOffsetMin({100, 0});
  safeZone->SetOffsetMax({0, 0});
  // The zone has its size again and the ball was last given at (0.2, 0.2), so a panel still
  // tracking would move the label in the next frame.
  panel->StopTracking();
  Frames(1);
  EXPECT_EQ(hit->anchorMin(), hitAnchor);
}

TEST_F(PostShotDistancesPanelTest, DistanceTextsFollowTheUnitAndPutting) {
  struct Case {
    Shared::DistanceUnitType unit, putting;
    bool isPutting;
    const char *hit, *flag, *label;
  };
  // 120.4 m hit, the flag 30 m across and 40 m along from the ball (50 m flat, 20 m up).
  const Case cases[] = {
      {Shared::DistanceUnitType::Meters, Shared::DistanceUnitType::Feet, false, "120", "50", "m"},
      {Shared::DistanceUnitType::Yards, Shared::DistanceUnitType::Meters, false, "132", "55", "yd"},
      {Shared::DistanceUnitType::Yards, Shared::DistanceUnitType::Feet, true, "395", "164", "ft"},
  };
  for (const Case& c : cases) {
    Shared::Measurement::SetDistanceUnitType(c.unit);
    Shared::Measurement::SetPuttingDistanceUnitType(c.putting);
    panel->ConfigureDistancesAndStartTracking(120.4f, {0, 0, 0}, {30, 20, 40}, c.isPutting);
    EXPECT_EQ(panel->_distanceHitText->text(), c.hit);
    EXPECT_EQ(panel->_distanceToFlagText->text(), c.flag);
    EXPECT_EQ(panel->_distanceHitUnitText->text(), c.label);
    EXPECT_EQ(panel->_distanceToFlagUnitText->text(), c.label);
  }
  // A unit change while enabled rewrites both.
  panel->ConfigureDistancesAndStartTracking(120.4f, {0, 0, 0}, {30, 20, 40}, false);
  // The last case left yards as the unit, so the texts stood at 132 and "yd". The update alone,
  // with no new configure call, has to rewrite them.
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Meters);
  EXPECT_EQ(panel->_distanceHitText->text(), "120");
  EXPECT_EQ(panel->_distanceToFlagUnitText->text(), "m");
}

}  // namespace
}  // namespace Talvik::Test
