/*
 * Checks the button bar by building it through its scene template, subscribing to five of its
 * events and then raising button clicks by hand. Each check reads the bar's state afterwards:
 * which objects are active, the colour mode of a button, the alpha of a canvas, or the order of
 * names in a shared event list. One frame has to run after the build so that the bar's start code
 * is done before anything is read. The last test leaves the bar aside and drives a separate toggle
 * against a shot targeter in the same scene.
 */
#include "src/modes/hud/HoleOptionsBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/ComponentFixture.h"
#include "component/shared/display/DisplayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "src/modes/hud/PlayerMovementToggleUI.h"
#include "src/scenes/HoleOptionsBarTemplate.h"
#include "src/views/targeting/ShotTargeter.h"
#include "src/views/targeting/ShotTargeterModel.h"
#include "src/views/targeting/ShotTargeterProvider.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using GameModes::HoleOptionsBar;
using Shared::UIColorModeResponseMode;

// A null reference counts as inactive, so EXPECT_FALSE(Active(x)) also holds for a button that was
// never made. The object's own flag is read, not that of its parents.
bool Active(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

// The bar as the range scenes hold it, started; every event it raises is noted.
class HoleOptionsBarTest : public ComponentTest {
 protected:
  // The subscriptions come before the first frame, so an event raised during start would be noted
  // too. Anything that start depends on, such as a display set-up, must exist before this call.
  void Build(Scenes::HoleOptionsBarSettings settings = {}) {
    bar = Scenes::BuildHoleOptionsBar(settings);
    bar->OnMenuButtonPressed.Add([this] { events.push_back("menu"); });
    bar->OnCameraButtonSelectionToggled.Add([this] { events.push_back("camera"); });
    bar->OnLastHitOptionsButtonPressed.Add([this] { events.push_back("last"); });
    bar->OnToggleIsPuttingButtonPressed.Add([this] { events.push_back("putting"); });
    bar->OnMovePlayerInTeeboxPressed.Add([this] { events.push_back("move"); });
    Frames(1);  // Start
  }
  // Raises the click event itself, so this helper checks neither the interactable flag nor whether
  // the button is shown.
  static void Click(const engine::Ref<GameObject>& button) { button->GetComponent<engine::Button>()->onClick.Raise(); }
  Vector3 Lower() const { return bar->_lowerButtonContainer->position(); }

  HoleOptionsBar* bar = nullptr;
  std::vector<std::string> events;
};

TEST_F(HoleOptionsBarTest, StartsHiddenWithTheRangesButtons) {
  Build();
  EXPECT_TRUE(bar->_animator->IsHidden);
  EXPECT_FALSE(bar->ShouldShowMenuButton());
  EXPECT_FALSE(Active(bar->_menuButton));
  EXPECT_TRUE(Active(bar->_cameraButton));
  EXPECT_FALSE(Active(bar->_lastHitOptionsButtonMainCanvas));
  EXPECT_FALSE(Active(bar->_toggleIsPuttingButton));
  EXPECT_TRUE(bar->_lowerButtonContainer->gameObject()->activeSelf());
  EXPECT_FALSE(bar->_upperButtonContainer->gameObject()->activeSelf());
  EXPECT_FALSE(bar->CameraButtonSelected());
  EXPECT_FALSE(Active(bar->_golferIcon));
  EXPECT_TRUE(bar->_cameraButtonIconColorModeResponder->gameObject()->activeSelf());
}

TEST_F(HoleOptionsBarTest, CameraButtonAsksAndTheModeAnswers) {
  Build();
  Click(bar->_cameraButton);
  EXPECT_EQ(events, std::vector<std::string>{"camera"});
  EXPECT_FALSE(bar->CameraButtonSelected());  // the bar does not change itself
  bar->SetCameraButtonSelected(true);
  EXPECT_TRUE(bar->CameraButtonSelected());
  EXPECT_TRUE(Active(bar->_golferIcon));
  EXPECT_FALSE(bar->_cameraButtonIconColorModeResponder->gameObject()->activeSelf());
  // Selected forces the light look whatever the colour mode; deselecting hands the choice back to
  // the mode with Respect.
  EXPECT_EQ(bar->_cameraButtonColorModeResponder->_mode, UIColorModeResponseMode::ForceLight);
  bar->SetCameraButtonSelected(false);
  EXPECT_FALSE(Active(bar->_golferIcon));
  EXPECT_EQ(bar->_cameraButtonColorModeResponder->_mode, UIColorModeResponseMode::Respect);
}

TEST_F(HoleOptionsBarTest, LeftPaddingAddsUpAndIsIgnoredWhileHidden) {
  Build();
  Vector3 before = Lower();
  bar->SetMapButtonLeftPadding(40);  // hidden: nothing moves
  EXPECT_EQ(Lower(), before);
  bar->SetCameraButtonActive(true);  // the bar slides in with the container
  // A z of 5 is planted so that the later check for 0 means something: applying the padding resets
  // z.
  bar->_lowerButtonContainer->SetPosition(Lower() + Vector3(0, 0, 5));
  before = Lower();
  bar->SetMapButtonLeftPadding(40);
  bar->SetMapButtonLeftPadding(40);
  // Padding is added to the current position on each call, so 40 twice gives 80 and not 40. A
  // caller that repeats a call moves the container again.
  EXPECT_FLOAT_EQ(Lower().x, before.x + 80);
  EXPECT_FLOAT_EQ(Lower().y, before.y);
  EXPECT_EQ(Lower().z, 0.0f);
  // Hiding the bar again brings the guard back, so the check depends on the current state and not
  // on whether the bar was ever shown.
  bar->SetCameraButtonActive(false);
  before = Lower();
  bar->SetMapButtonLeftPadding(40);
  EXPECT_EQ(Lower(), before);
}

TEST_F(HoleOptionsBarTest, MoveTogglePressesAlternateTheMovingState) {
  Build({.isDistanceOrTargetRange = false, .showMoveTeePositionButton = true});
  // An assertion, because the later check that the menu button disappears would prove nothing if
  // it had never been shown.
  ASSERT_TRUE(Active(bar->_menuButton));
  auto* moveIcon = bar->_toggleMoveTeePositionIconColorModeResponder->gameObject();
  Click(bar->_toggleMoveTeePositionButton);
  EXPECT_TRUE(Active(bar->_confirmIcon));
  // The lower buttons vanish through alpha while the map button is switched off through its own
  // flag; both must be undone by the second press.
  EXPECT_EQ(bar->_lowerCanvas->alpha(), 0.0f);
  EXPECT_FALSE(bar->_mapButton->interactable);
  EXPECT_FALSE(Active(bar->_menuButton));
  EXPECT_FALSE(moveIcon->activeSelf());
  EXPECT_EQ(bar->_toggleMoveTeePositionColorModeResponder->_mode, UIColorModeResponseMode::ForceLight);
  Click(bar->_toggleMoveTeePositionButton);
  EXPECT_FALSE(Active(bar->_confirmIcon));
  EXPECT_EQ(bar->_lowerCanvas->alpha(), 1.0f);
  EXPECT_TRUE(bar->_mapButton->interactable);
  EXPECT_TRUE(Active(bar->_menuButton));
  EXPECT_TRUE(moveIcon->activeSelf());
  EXPECT_EQ(bar->_toggleMoveTeePositionColorModeResponder->_mode, UIColorModeResponseMode::Respect);
  // The event is raised on entering and on leaving the moving state, so a subscriber has to track
  // which of the two it is.
  EXPECT_EQ(events, (std::vector<std::string>{"move", "move"}));
}

TEST_F(HoleOptionsBarTest, ClearActionsDropsOnlyTheMenuAndCameraSubscribers) {
  Build();
  bar->ShowToggleIsPuttingButton(true);
  bar->ShowLastShotOptionsButton(true);
  bar->ClearActions();
  // The handler is called directly, since the default settings leave the menu button inactive.
  bar->OnMenuButtonClicked();
  Click(bar->_cameraButton);
  Click(bar->_toggleIsPuttingButton);
  Click(bar->_lastHitOptionsButtonMainCanvas);
  // The names stand in press order; the menu and camera presses before them left no trace.
  EXPECT_EQ(events, (std::vector<std::string>{"putting", "last"}));
  EXPECT_TRUE(Active(bar->_chipIcon));
  // With no subscriber at all the toggle still flips.
  bar->OnToggleIsPuttingButtonPressed.Clear();
  Click(bar->_toggleIsPuttingButton);
  EXPECT_FALSE(Active(bar->_chipIcon));
  EXPECT_TRUE(bar->_toggleIsPuttingButtonIconColorModeResponder->gameObject()->activeSelf());
  EXPECT_EQ(bar->_toggleIsPuttingButtonColorModeResponder->_mode, UIColorModeResponseMode::Respect);
}

TEST_F(HoleOptionsBarTest, ASecondDisplayHidesTheCameraButtonAtStart) {
  // The display and screen state is static. A destructor restores it even when a failed assertion
  // leaves the test early, so later tests start from the defaults.
  struct Restore {
    ~Restore() {
      engine::Display::Reset();
      engine::Screen::Reset();
    }
  } restore;
  engine::Screen::SetSize(1080, 2400, 400);
  engine::Display display;
  display.systemWidth = 1920;
  display.systemHeight = 1080;
  engine::Display::SetConnected({display});
  engine::SceneManager::RegisterScene("Displays", [](engine::Scene&) {
    BuildCamerasObject();
    BuildDisplayManager();
  });
  ASSERT_TRUE(engine::Runtime::Start("Displays"));
  ASSERT_TRUE(Shared::DisplayManager::Instance()->CurrentDisplayConfig()->HasSecondaryDisplay);
  // The camera button is asked for explicitly, so its absence must come from the second display
  // and not from the settings.
  Build({.showCameraButton = true});
  EXPECT_FALSE(Active(bar->_cameraButton));
  EXPECT_FALSE(bar->ShouldShowLowerButtonContainer());
}

// The toggle is given its image and two sprites but no reference to the aim object, so it has to
// find the targeter in the scene by itself.
TEST_F(ComponentTest, PlayerMovementToggleFlipsTheAimAndItsIcon) {
  GameObject* aim = GameObject::Create("Aim");
  aim->AddComponent<Features::Targeting::ShotTargeterModel>();
  auto* targeter = aim->AddComponent<Features::Targeting::ShotTargeter>();
  aim->AddComponent<Features::Targeting::ShotTargeterProvider>();
  GameObject* button = GameObject::Create("MoveToggle");
  auto* icon = button->AddComponent<engine::Image>();
  auto* toggle = button->AddComponent<GameModes::PlayerMovementToggleUI>();
  toggle->_buttonIcon = icon;
  // Two separate empty sprites are enough, because the checks compare which sprite is set and not
  // its picture.
  toggle->_moveBallIcon = std::make_shared<engine::Sprite>();
  toggle->_doneIcon = std::make_shared<engine::Sprite>();
  toggle->OnToggleButtonClicked();
  EXPECT_TRUE(targeter->PlayerMovementActive());
  EXPECT_EQ(icon->spriteAsset(), toggle->_doneIcon);
  toggle->OnToggleButtonClicked();
  EXPECT_FALSE(targeter->PlayerMovementActive());
  EXPECT_EQ(icon->spriteAsset(), toggle->_moveBallIcon);
}

}  // namespace
}  // namespace Talvik::Test
