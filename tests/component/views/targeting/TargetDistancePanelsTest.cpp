/*
 * Checks where the distance panel is placed beside the target marker, how its text colour and
 * elevation arrow are chosen, and how the line between target and panel is drawn. Positions go in
 * as viewport fractions, and the display config supplies the pixel size that turns them into line
 * points. The panel remembers its last placement, so the result of a placement call depends on the
 * ones before it. The first tests use a bare panel without a canvas; the last builds a second one
 * on a canvas, sharing the fixture's model and marker.
 */
#include "src/views/targeting/TargetDistancePanels.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/ui/DynamicColor.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Features::Targeting::ShotTargeterModel;
using Features::Targeting::TargetDistancePanels;

// The panel's placement without its texts: a main camera down +z, the marker and the model.
class TargetDistancePanelsTest : public ComponentTest {
 protected:
  // The panel is activated after its model and marker are set, and the display config follows
  // because placement needs the pixel size. The camera's aspect is fixed at 16:9 to agree with the
  // 1920 x 1080 config.
  void SetUp() override {
    ComponentTest::SetUp();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAspect(16.0f / 9.0f);
    camera->transform()->SetPosition({0, 2, -10});
    GameObject* go = GameObject::Create("Panel");
    go->SetActive(false);
    model = go->AddComponent<ShotTargeterModel>();
    // A plain transform that nothing here ties to the model's target, so a test that moves the
    // target has to move the marker as well.
    marker = GameObject::Create("Marker")->transform();
    panels = go->AddComponent<TargetDistancePanels>();
    panels->_model = model;
    panels->_shotTargetTransform = marker;
    go->SetActive(true);
    Shared::DisplayConfig config;
    Shared::DisplayProperties screen;
    screen.RenderingWidth = 1920;
    screen.RenderingHeight = 1080;
    config.PrimaryDisplayProperties = screen;
    panels->ApplyDisplayConfig(config);
  }
  engine::Camera* camera = nullptr;
  ShotTargeterModel* model = nullptr;
  engine::Transform* marker = nullptr;
  TargetDistancePanels* panels = nullptr;
};

TEST_F(TargetDistancePanelsTest, SlidesInStepsOrJumpsAndKeepsItsPlaceOnADegenerateGoal) {
  panels->SetDistancePanelGoalPosition({0.5f, 0.5f}, {0.5f, 0.45f}, false);  // the first placement jumps
  EXPECT_EQ(panels->CurrentDistancePanelPosition(), Vector2(0.5f, 0.5f));
  struct Case {
    float goal;
    bool sliding;
    float expected;
  };
  // The cases form a chain, each starting where the one before ended: 0.5 steps to 0.505, and from
  // there 1.105 is 0.6 away. Next, 1.11 is 0.005 away, less than 1.5 x 0.005 = 0.0075, so the
  // panel goes straight to it. Reordering the cases changes the expected values. The y stays at
  // 0.5, so the distance lies in x alone.
  const Case cases[] = {
      {0.8f, true, 0.505f},    // 0.3 away: one step of 0.005
      {1.105f, true, 1.105f},  // 0.6 away: jumps
      {1.11f, true, 1.11f},    // less than 1.5 steps away: jumps
      {0.5f, false, 0.5f},     // not sliding: jumps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    panels->SetDistancePanelGoalPosition({c.goal, 0.5f}, {0.5f, 0.45f}, c.sliding);
    EXPECT_NEAR(panels->CurrentDistancePanelPosition().x, c.expected, 1e-6f);
  }
  // The line's first point is the target's anchor, the second argument, in pixels: (960, 486). It
  // does not slide with the panel.
  EXPECT_EQ(panels->LinePoints()[0], Vector2(0.5f * 1920, 0.45f * 1080));
  // A goal that is not a number keeps the last placement.
  panels->SetDistancePanelGoalPosition({std::nanf(""), 0.5f}, {0.5f, 0.45f}, true);
  EXPECT_NEAR(panels->CurrentDistancePanelPosition().x, 0.5f, 1e-6f);
}

TEST_F(TargetDistancePanelsTest, ThePlayerOnThePinOrAnEmptyScreenGivesNoSidewaysOffset) {
  panels->SetShouldAdjustForPinPosition(true);
  marker->SetPosition({0, 0, 20});
  // The player standing on the pin: no aim line to measure along.
  model->ResetPositions({0, 0, 20}, {0, 0, 20}, {0, 0, 20});
  panels->UpdatePanelPosition();
  // The marker stands straight ahead of the camera at x = 0, so its viewport x is 0.5, and any
  // sideways offset would show as a difference from that.
  const Vector3 t = camera->WorldToViewportPoint({0, 0, 20});
  EXPECT_NEAR(panels->CurrentDistancePanelPosition().x, t.x, 1e-5f);
  EXPECT_NEAR(panels->CurrentDistancePanelPosition().y, t.y + 0.04f, 1e-5f);  // resting height
  // A screen of width 0 keeps the last placement.
  Shared::DisplayConfig empty;
  empty.PrimaryDisplayProperties = Shared::DisplayProperties();
  panels->ApplyDisplayConfig(empty);
  // Taken before target and marker move 1 m to the right, a move that would shift the panel if the
  // update were carried out.
  const Vector2 before = panels->CurrentDistancePanelPosition();
  model->ResetPositions({0, 0, 0}, {1, 0, 20}, {0, 0, 20});
  marker->SetPosition({1, 0, 20});
  panels->UpdatePanelPosition();
  EXPECT_EQ(panels->CurrentDistancePanelPosition(), before);
}

TEST_F(TargetDistancePanelsTest, AimingTurnsThePanelToTheOtherColourScheme) {
  GameObject* textObject = GameObject::Create("Distance");
  textObject->AddComponent<engine::RectTransform>();
  panels->_playerTargetDistanceText = textObject->AddComponent<engine::Text>();
  for (auto mode : {Shared::UIColorMode::Light, Shared::UIColorMode::Dark})
    for (bool aiming : {false, true}) {
      Shared::UITraits::SetColorMode(mode);
      panels->SetIsActivelyTargeting(aiming);
      // Comparing the two booleans acts as an exclusive or: light mode at rest and dark mode while
      // aiming use the light scheme, the other two combinations the dark one.
      const bool light = (mode == Shared::UIColorMode::Light) != aiming;
      EXPECT_EQ(panels->_playerTargetDistanceText->color(), Shared::LegacyDynamicColors::TextPrimary.GetColor(light));
    }
  // The colour mode is global state, so it is set back to light and the loop's last value, dark,
  // does not leak into later tests.
  Shared::UITraits::SetColorMode(Shared::UIColorMode::Light);
}

// On its canvas the panel draws the line from the target to itself in screen pixels, only
// while placed, and shows the elevation arrow of the elevation's sign.
TEST_F(TargetDistancePanelsTest, TheLineJoinsTargetAndPanelOnScreenAndTheArrowFollowsTheElevation) {
  // The same size as in the display config below, so the line's pixel points and the canvas's
  // screen pixels agree.
  engine::Screen::SetSize(1920, 1080, 400);
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::RectTransform>();
  GameObject* go = GameObject::Create("OnCanvas", canvasObject->transform());
  go->SetActive(false);
  go->AddComponent<engine::RectTransform>();
  auto* placed = go->AddComponent<TargetDistancePanels>();
  placed->_model = model;
  placed->_shotTargetTransform = marker;
  // Makes two separate sprite objects, so comparing the pointers at the end tells the up arrow
  // from the down arrow.
  auto sprite = [](const char* name) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->SetName(name);
    return engine::Sprite::Create(texture);
  };
  placed->_elevationUpIcon = sprite("Up");
  placed->_elevationDownIcon = sprite("Down");
  GameObject* arrowObject = GameObject::Create("Arrow", go->transform());
  arrowObject->AddComponent<engine::RectTransform>();
  placed->_playerTargetElevationImage = arrowObject->AddComponent<engine::Image>();
  go->SetActive(true);
  Shared::DisplayConfig config;
  Shared::DisplayProperties screen;
  screen.RenderingWidth = 1920;
  screen.RenderingHeight = 1080;
  config.PrimaryDisplayProperties = screen;
  placed->ApplyDisplayConfig(config);
  // Brings the canvas layout up to date at once, as no frame runs in this test before the line's
  // vertices are converted.
  engine::Canvas::ForceUpdateCanvases();

  Shared::UILineRenderer* line = placed->Line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->gameObject()->name(), "ShotTargetLine");
  // The line hangs beside the panel under the canvas, not under the panel, so it is not moved by
  // the panel's own transform.
  EXPECT_EQ(line->transform()->parent(), canvasObject->transform());
  EXPECT_FALSE(line->gameObject()->activeSelf()) << "nothing to join before the first placement";
  placed->SetDistancePanelGoalPosition({0.6f, 0.5f}, {0.5f, 0.45f}, false);
  ASSERT_TRUE(line->gameObject()->activeSelf());
  const auto& mesh = line->mesh();
  // Four vertices are one quad. The loop below reads them in pairs, so another count has to stop
  // the test first.
  ASSERT_EQ(mesh.vertices.size(), 4u);
  const Vector2 ends[] = {{0.5f * 1920, 0.45f * 1080}, {0.6f * 1920, 0.5f * 1080}};
  for (int i = 0; i < 2; ++i) {
    // Vertices 2i and 2i + 1 are the two corners at one end of the line. Their midpoint must be
    // the end itself, (960, 486) or (1152, 540), and their distance the line's width.
    const Vector3 a = line->transform()->TransformPoint(mesh.vertices[2 * i].position);
    const Vector3 b = line->transform()->TransformPoint(mesh.vertices[2 * i + 1].position);
    EXPECT_NEAR((a.x + b.x) / 2, ends[i].x, 0.01f) << i;
    EXPECT_NEAR((a.y + b.y) / 2, ends[i].y, 0.01f) << i;
    EXPECT_NEAR(Vector3::Distance(a, b), TargetDistancePanels::LineWidth, 0.01f) << i;
  }
  go->SetActive(false);
  // As a sibling, the line is not hidden by the panel's deactivation alone; the panel has to
  // switch it off itself.
  EXPECT_FALSE(line->gameObject()->activeSelf());

  go->SetActive(true);
  for (float elevation : {2.0f, 0.0f, -3.0f}) {
    // The value is written straight into the model and the update called by hand, so neither
    // positions nor the model's update interval play a part. Level ground, 0, counts as up.
    model->Values.PlayerTargetElevationMeters = elevation;
    placed->UpdateUIDistances();
    EXPECT_EQ(placed->_playerTargetElevationImage->spriteAsset(),
              elevation >= 0 ? placed->_elevationUpIcon : placed->_elevationDownIcon)
        << elevation;
  }
  engine::Screen::Reset();
}

}  // namespace
}  // namespace Talvik::Test
