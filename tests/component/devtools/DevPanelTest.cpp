/*
 * Exercises the developer panels from the host's on/off switch down to single buttons. The fixture
 * builds a host-facing object with the dev mode manager, and panels whose buttons come from named
 * templates and whose drawers follow dev mode. A click is dispatched by the name of the object
 * selected in the event system, so the tests select first and click second. Game speed, units, the
 * terrain penalty and the selection are global state shared by the panel and the tests.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "src/devtools/DevModeManager.h"
#include "src/devtools/RangeDevUI.h"
#include "src/devtools/SharedDevUI.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/shared/host/DevNativeInterface.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using namespace Developer;

class DevPanelTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    channel = std::make_shared<Features::HoleMap::HoleMapChannelSO>();
    GameObject* dev = GameObject::Create("Dev");
    // Held inactive while the channel is assigned, so the manager already has it when it is
    // switched on.
    dev->SetActive(false);
    dev->AddComponent<Shared::DevNativeInterface>();
    dev->AddComponent<DevModeManager>()->_holeMapChannel = channel;
    dev->SetActive(true);
  }
  // Builds a panel with three usable buttons and three closed drawers. It appends to the fixture's
  // template list on each call, and the panel keeps a pointer to that list, so the list must
  // outlive the panel.
  template <class Panel = SharedDevUI>
  Panel* MakePanel() {
    // The first three names match button enum values; "Unknown" is there to provoke the warning
    // about a name that does not.
    for (const char* name : {"SpeedButton", "FastForwardButton", "LoggingButton", "Unknown"})
      buttons.buttons.push_back(engine::MakePrefab(name, [](GameObject& root) {
        root.AddComponent<engine::Button>();
        GameObject::Create("Label", root.transform())->AddComponent<engine::Text>();
      }));
    GameObject* go = GameObject::Create("DevPanel");
    // Templates, configuration and drawers must be in place before activation, when the panel
    // builds its buttons.
    go->SetActive(false);
    go->AddComponent<engine::CanvasGroup>();
    auto* panel = go->AddComponent<Panel>();
    panel->_devButtonList = &buttons;
    panel->_buttonsConfiguration = {{DevButtons::SpeedButton, ButtonPlacement::Left},
                                    {DevButtons::FastForwardButton, ButtonPlacement::Left},
                                    {DevButtons::LoggingButton, ButtonPlacement::Bottom},
                                    {DevButtons::HitBallButton, ButtonPlacement::Left}};  // no template: skipped
    for (auto* drawer : {&panel->_leftButtonDrawer, &panel->_rightButtonDrawer, &panel->_bottomButtonDrawer}) {
      GameObject* d = GameObject::Create("Drawer", go->transform());
      d->SetActive(false);
      *drawer = d;
    }
    go->SetActive(true);
    return panel;
  }
  // A range panel keeps the range's manager made before it, and an empty click warns twice.
  template <class Panel, class Manager>
  void CheckRangePanel() {
    // Made before the panel, which looks for its manager in the scene.
    Manager* manager = GameObject::Create("GameManager")->template AddComponent<Manager>();
    auto* panel = MakePanel<Panel>();
    EXPECT_EQ(panel->GameManagerOfScene(), manager);
    engine::LogCapture log;
    // With nothing selected a click has no name to dispatch on. The first warning comes from one
    // handler and the second from another, so the pair shows that both levels ran.
    engine::EventSystem::SetSelectedGameObject(nullptr);
    panel->OnDevUIButtonClicked();
    panel->ClickMessage("NoSuchButton");  // not on the panel: nothing selected either
    const std::vector<std::string> twice = {"Invalid button clicked.", "No button was clicked.",
                                            "Invalid button clicked.", "No button was clicked."};
    EXPECT_EQ(log.Texts(engine::LogType::Warning), twice);
    log.Clear();
    // Finds the button by name and clicks it as if selected. The label moves from 1X to 2X, so a
    // range panel still reaches the common buttons.
    panel->ClickMessage("SpeedButton");
    EXPECT_EQ(Label(*panel, "SpeedButton"), "2X") << "the shared dispatch ran";
    EXPECT_TRUE(log.Texts(engine::LogType::Warning).empty());
    // Removed at once, so that a second check in the same test cannot find this manager or panel.
    GameObject::DestroyImmediate(panel->gameObject());
    GameObject::DestroyImmediate(manager->gameObject());
  }
  // Returns "?" for a button the panel does not have, so a comparison fails readably instead of
  // dereferencing null. Inactive children are searched too, since the drawers may be closed.
  static std::string Label(const SharedDevUI& panel, const char* name) {
    for (const auto& b : panel.AvailableButtons())
      if (b && b->name() == name) return b->GetComponentInChildren<engine::Text>(true)->text();
    return "?";
  }
  // Takes the host's route, by object and method name, and runs a frame so the message has been
  // handled on return.
  static void Send(const std::string& value) {
    engine::HostMessages::Deliver("Dev", "SetGolfSimDevUIEnabled", value);
    Frames(1);
  }
  std::shared_ptr<Features::HoleMap::HoleMapChannelSO> channel;
  DevButtonList buttons;
};

TEST_F(DevPanelTest, TheHostsSwitchShowsTheDrawersAndAHoleLoadAnnouncesItAgain) {
  engine::LogCapture log;
  auto* panel = MakePanel();
  EXPECT_TRUE(log.Contains("Button 'Unknown' does not match any DevButtons enum value."));
  // Four templates less the unknown one. The configured hit-ball button has no template and adds
  // nothing.
  EXPECT_EQ(panel->AvailableButtons().size(), 3u);
  Send("1");
  EXPECT_TRUE(DevModeManager::IsDevModeEnabled());
  EXPECT_TRUE(panel->_leftButtonDrawer->activeSelf());
  // Text that is not an integer is logged and changes nothing: the drawers opened by "1" stay
  // open.
  Send("yes");
  EXPECT_TRUE(log.Contains("Cannot set dev mode : Invalid integer value."));
  EXPECT_TRUE(panel->_bottomButtonDrawer->activeSelf());
  // A negative number switches dev mode off, so the rule is not simply "anything but zero is on".
  Send("-3");
  EXPECT_FALSE(panel->_rightButtonDrawer->activeSelf());
  // Switched on before a panel exists: the next hole load brings the new panel's drawers up.
  Send("1");
  GameObject::Destroy(panel->gameObject());
  Frames(1);
  auto* later = MakePanel();
  // A new panel starts closed even though dev mode is already on; it waits for an announcement.
  EXPECT_FALSE(later->_leftButtonDrawer->activeSelf());
  channel->RaiseOnLoadHoleMapFinished();
  EXPECT_TRUE(later->_leftButtonDrawer->activeSelf());
}

TEST_F(DevPanelTest, TheRangePanelsKeepTheirManagerAndWarnTwiceOnAnEmptyClick) {
  CheckRangePanel<TargetRangeDevUI, GameModes::TargetRange::TargetRangeGameManager>();
  // MakePanel would otherwise add the same four templates to those left by the first panel.
  buttons.buttons.clear();
  CheckRangePanel<DistanceRangeDevUI, GameModes::DistanceRange::DistanceRangeGameManager>();
}

TEST_F(DevPanelTest, SpeedStepsThroughOneTwoFourEightAndFastForwardHoldsIt) {
  auto* panel = MakePanel();
  Frames(1);
  // The buttons keep the order of their templates: speed is at 0 and fast forward at 1.
  GameObject* speed = panel->AvailableButtons()[0].get();
  const auto click = [&](GameObject* button) {
    engine::EventSystem::SetSelectedGameObject(button);
    panel->OnDevUIButtonClicked();
  };
  struct Step {
    const char* label;
    float step;
  } steps[] = {{"2X", 0.04f}, {"4X", 0.08f}, {"8X", 0.16f}, {"1X", 0.02f}};
  // The physics step grows with the speed, 0.02 s times 2, 4 and 8, so the number of steps per
  // real second stays the same. The fourth click wraps round to 1X.
  for (const auto& s : steps) {
    click(speed);
    EXPECT_EQ(Label(*panel, "SpeedButton"), s.label);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), s.step);
  }
  // Leaves 1X on purpose, so the end of fast forward can be seen to restore the earlier speed
  // rather than the default.
  click(speed);  // 2X
  click(panel->AvailableButtons()[1].get());
  EXPECT_TRUE(panel->IsFastForwarding());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 10);
  click(speed);  // ignored meanwhile
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 10);
  Frames(110, 1.0f / 60);  // 18.3 s of game time
  EXPECT_TRUE(panel->IsFastForwarding());
  // Now 125 frames of 1/60 s at ten times speed, about 20.8 s of game time. The hold therefore
  // ends somewhere between 18.3 s and 20.8 s.
  Frames(15, 1.0f / 60);
  EXPECT_FALSE(panel->IsFastForwarding());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.04f);

  engine::LogCapture log;
  engine::EventSystem::SetSelectedGameObject(nullptr);
  panel->OnDevUIButtonClicked();
  EXPECT_TRUE(log.Contains("Invalid button clicked."));
  // Destroying the panel puts the game speed back.
  GameObject::Destroy(panel->gameObject());
  // Destroy takes effect with the frame, so the global time values are read only after it. The
  // panel was at 2X, which makes the return to 1 visible.
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(DevPanelTest, LoggingLevelAndUnitsFollowTheirButtons) {
  auto* panel = MakePanel();
  Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Yards);
  Shared::Measurement::SetPuttingDistanceUnitType(Shared::DistanceUnitType::Feet);
  panel->ClickMessage("LoggingButton");
  // Compared with the level now active rather than a fixed name, so the test does not depend on
  // the level left by earlier tests.
  EXPECT_EQ(Label(*panel, "LoggingButton"), std::string(engine::EnumName(Shared::TLog::ActiveLevel())));
  // Not one of the panel's own buttons: the dispatch looks only at the selected object's name.
  auto* metric = GameObject::Create("MetricButton");
  engine::EventSystem::SetSelectedGameObject(metric);
  panel->OnDevUIButtonClicked();
  EXPECT_EQ(Shared::Measurement::DistanceUnitType(), Shared::DistanceUnitType::Meters);
  EXPECT_EQ(Shared::Measurement::ElevationUnitType(), Shared::ElevationUnitType::Meters);
  EXPECT_EQ(Shared::Measurement::SpeedUnitType(), Shared::SpeedUnitType::MetersPerSecond);
  EXPECT_EQ(Shared::Measurement::MeasurementUnitType(), Shared::MeasurementUnitType::Metric);
  // Metric switches distance, elevation and speed, but putting distance keeps the unit it had.
  EXPECT_EQ(Shared::Measurement::PuttingDistanceUnitType(), Shared::DistanceUnitType::Feet);
}

}  // namespace
}  // namespace Talvik::Test

#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/shared/settings/GameSettings.h"

namespace Talvik::Test {
namespace {

// The lucky search switches the terrain penalty off while it runs; a refused one leaves it.
TEST_F(DevPanelTest, TheLuckySearchIsRefusedWithoutItsPartsOrDuringAPlayback) {
  // Set to true first, because a search that wrongly started would turn it off.
  Shared::GameSettings::SetUseTerrainPenalty(true);
  auto* panel = MakePanel();
  auto* lucky = GameObject::Create("LuckyButton");
  engine::LogCapture log;
  // No playback provider or other part of a shot exists yet, so the search must be refused for
  // want of them.
  engine::EventSystem::SetSelectedGameObject(lucky);
  panel->OnDevUIButtonClicked();
  EXPECT_TRUE(log.Contains("Can not use luck button right now"));
  EXPECT_TRUE(Shared::GameSettings::UseTerrainPenalty());
  EXPECT_FALSE(panel->IsLuckySearchRunning());

  auto* playbacks = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  auto result = std::make_shared<Features::ShotSim::SimulationResult>();
  // Gives the playback something to run through, so that it counts as active when the button is
  // clicked.
  result->Snapshots.resize(3);
  playbacks->PlayOneShot(result, GameObject::Create("Ball")->transform());
  // Without an active playback the refusal below could still come from the missing parts.
  ASSERT_TRUE(playbacks->AreAnyPlaybacksActive());
  log.Clear();
  panel->OnDevUIButtonClicked();
  EXPECT_TRUE(log.Contains("Can not use luck button right now"));
  EXPECT_TRUE(Shared::GameSettings::UseTerrainPenalty());
}

}  // namespace
}  // namespace Talvik::Test
