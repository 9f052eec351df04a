/*
 * Runs the panels shown around a shot on a live scene with a canvas: post-hit options, intros,
 * power, wind, replay and player pins. The shared fixture answers the host's translation calls
 * from a table, builds each panel inactive with its fields filled, and then wakes it. Tests push
 * input through method calls, settings updates or a raised display event, step frames of known
 * length, and read the texts, sprites and hidden flags. Settings, tweens and the display event are
 * shared static state, so the fixture resets the stores before each test and clears tweens after
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "component/ComponentFixture.h"
#include "component/shared/host/AnsweringHost.h"
#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fx/Tweens.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/hud/BasePostHitOptionsPanel.h"
#include "src/modes/hud/IntroPanels.h"
#include "src/modes/hud/PostHitOptionsScreenGroup.h"
#include "src/modes/hud/PowerWindVideoPanels.h"
#include "src/modes/training/PostShotMultiplayerPinPanels.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/Measurement.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace GameModes::Hud;
using Shared::DistanceUnitType;

// Panels on a running scene with a canvas; the host answers a fixed table of translations,
// filling "%d" with the number.
class HudPanelsTest : public ComponentTest {
 protected:
  // The stores are reset and the host answers are installed before any panel exists, so a panel's
  // first label look-up already finds the table and the units are at their defaults.
  void SetUp() override {
    ComponentTest::SetUp();
    ResetSettingsStores();
    engine::Tweens::InstallFrameHook();
    answering.Install([this](const engine::HostCall& call) -> std::optional<engine::HostValue> {
      // Comparing rfind at position 0 with 0 is a prefix test, so it accepts both the plain and
      // the number-taking variant. Other host calls get no answer from here.
      if (call.method.rfind("getLocalizedString", 0) != 0) return std::nullopt;
      auto found = labels.find(call.args.at(0).text);
      // An unknown key is answered with a null value, which differs from leaving the call
      // unanswered.
      if (found == labels.end()) return engine::HostValue::Null();
      std::string text = found->second;
      // Just the first "%d" is replaced, so "%d%" with -5 becomes "-5%" and the trailing percent
      // sign survives.
      if (call.method == "getLocalizedStringIntParam")
        if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(call.args.at(1).integer));
      return engine::HostValue::String(text);
    });
    engine::SceneManager::RegisterScene("Hud", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start("Hud"));
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvas = canvasObject->GetComponent<engine::RectTransform>();
    // The canvas may or may not bring its own rectangle, so one is added only when none is found.
    if (!canvas) canvas = canvasObject->AddComponent<engine::RectTransform>();
  }
  void TearDown() override {
    // Unfinished tweens can hold callbacks that capture a test's local variables, which are gone
    // by now, so they are dropped before the base tears down.
    engine::Tweens::Clear();
    Shared::LocalizationPlugin::Reset();
    ComponentTest::TearDown();
  }

  // A panel object with its fading animator, its fields set by `wire` before it wakes.
  template <class Panel>
  Panel* MakePanel(const char* name, const std::function<void(Panel&, GameObject&)>& wire = {}) {
    GameObject* go = GameObject::Create(name, canvas);
    // Keeps the components asleep while they are added. Waking them at once would let their
    // start-up code run with the animator and the texts still unset.
    go->SetActive(false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* animator = go->AddComponent<Shared::AnimatedPanel>();
    animator->_rectTransform = rect;
    animator->_canvasGroup = group;
    animator->_canvasRectTransform = canvas;
    // Panels fade instead of sliding out by canvas switching, so tests read the animator's
    // IsHidden and not the active flag of the object.
    animator->_animateAlpha = true;
    animator->_disableCanvasOnHide = false;
    auto* panel = go->AddComponent<Panel>();
    panel->_animator = animator;
    if (wire) wire(*panel, *go);
    go->SetActive(true);
    return panel;
  }
  // Each text gets a child object of its own, so a panel can deactivate one text without touching
  // its neighbours.
  static engine::Text* Text(GameObject& parent, const char* name) {
    return GameObject::Create(name, parent.transform())->AddComponent<engine::Text>();
  }
  static engine::Image* Image(GameObject& parent, const char* name) {
    return GameObject::Create(name, parent.transform())->AddComponent<engine::Image>();
  }
  // Every call makes a new sprite on its own small texture, so two sprites can be told apart by
  // identity.
  static std::shared_ptr<engine::Sprite> Sprite(const char* name) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->SetName(name);
    return engine::Sprite::Create(texture);
  }
  // Counts whole lines that match exactly; a message with extra text around it is not counted.
  int Count(const std::string& line) const {
    const auto texts = log.Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), line));
  }

  AnsweringHost answering;
  std::map<std::string, std::string> labels{
      {"lbl_meter", "m"},          {"lbl_yard", "yd"},           {"lbl_mph", "mph"},
      {"lbl_kmh", "km/h"},         {"lbl_percentage", "%d%"},    {"golfsim_label_power", "Power"},
      {"lbl_no_penalty", "No terrain penalty"},                  {"golf_course_total_par_label", "Par %d"},
      {"golf_courses_hole_label", "Hole %d"},                    {"lbl_last_shot_options", "Last Shot"}};
  engine::RectTransform* canvas = nullptr;
  engine::LogCapture log;
};

// --- Post-hit options ---

// Records the responder's calls; answers continue with "timed out".
class Responder : public engine::Behaviour, public IPostHitOptionsDelegate {
 public:
  std::vector<std::string> calls;
  void OnMetricsSelected() override { calls.push_back("metrics"); }
  void OnReplaySelected() override { calls.push_back("replay"); }
  // Answers inside the same call, so the group reports the dismissal before the continue press
  // returns. A real delegate may keep the callback and answer later.
  void OnContinueSelected(OnPostHitOptionsDismissed onDismissed) override {
    calls.push_back("continue");
    onDismissed(true);
  }
};

class PostHitOptionsTest : public HudPanelsTest {
 protected:
  // With attached set, the panel is told that its animator belongs to something else and must not
  // show or hide it.
  BasePostHitOptionsPanel* MakeOptions(const char* name, bool attached = false) {
    return MakePanel<BasePostHitOptionsPanel>(name, [attached](BasePostHitOptionsPanel& p, GameObject& go) {
      p._progressTracker = go.AddComponent<Shared::ProgressTracker>();
      p._continueButtonProgressIndicatorImage = Image(go, "Ring");
      p._attachedToExistingAnimator = attached;
    });
  }
};

TEST_F(PostHitOptionsTest, TheRingFillsOverTheTimeoutWithHalfwayThenContinues) {
  BasePostHitOptionsPanel* panel = MakeOptions("Options");
  Frames(1);
  int halfway = 0, continued = 0;
  panel->OnTrackerHalfwayComplete.Add([&] { ++halfway; });
  panel->OnContinueSelected.Add([&] { ++continued; });
  panel->Activate(true, true, 6);
  EXPECT_FALSE(panel->IsHidden());
  engine::Image* ring = panel->_continueButtonProgressIndicatorImage.get();
  EXPECT_TRUE(ring->gameObject()->activeSelf());
  // The timeout is 6 s, so halfway is at 3 s. After 149 frames of 0.02 s the clock is at 2.98 s,
  // and two more frames take it to 3.02 s, past the mark with room for rounding.
  Frames(149, 0.02f);  // 2.98 s
  EXPECT_EQ(halfway, 0);
  Frames(2, 0.02f);
  EXPECT_EQ(halfway, 1);
  EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.01f);
  // 151 frames have run, so 148 more make 299, or 5.98 s. The next two reach 6.02 s and end the
  // timeout.
  Frames(148, 0.02f);  // 5.98 s
  EXPECT_EQ(continued, 0);
  EXPECT_FALSE(panel->IsHidden());
  Frames(2, 0.02f);
  EXPECT_EQ(halfway, 1);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(ring->gameObject()->activeSelf());
  EXPECT_TRUE(panel->IsHidden());
  // Another 1.2 s shows that the tracker has stopped and does not raise continue a second time.
  Frames(60, 0.02f);
  EXPECT_EQ(continued, 1);
}

TEST_F(PostHitOptionsTest, PressesWhileNotActivatedAndTwoActivations) {
  BasePostHitOptionsPanel* panel = MakeOptions("Options");
  Frames(1);
  int replays = 0, exits = 0;
  panel->OnReplaySelected.Add([&] { ++replays; });
  panel->OnExitSelected.Add([&] { ++exits; });
  // The panel has been neither shown nor activated, so the press is dropped without an event.
  panel->OnReplayButtonSelected();
  EXPECT_EQ(replays, 0);
  // ShowPanel without Activate is enough for the exit press to be raised, and that press also
  // hides the panel.
  panel->ShowPanel(0, {});
  Frames(1);
  panel->OnExitButtonSelected();
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(panel->IsHidden());

  panel->Activate(false, false, 0);
  // A second activation without a deactivation logs one message and leaves the panel activated.
  // The replay press after it is still raised once, not twice.
  panel->Activate(false, false, 0);
  EXPECT_EQ(Count("Post-hit options already activated. Missing a deactivate."), 1);
  EXPECT_TRUE(panel->Activated());
  panel->OnReplayButtonSelected();
  EXPECT_EQ(replays, 1);
}

TEST_F(PostHitOptionsTest, APanelOnAnotherAnimatorNeverMovesButRunsItsTrackerAndButtons) {
  BasePostHitOptionsPanel* panel = MakeOptions("Options", true);
  Frames(1);
  // The starting state is recorded instead of assumed, because the test is about it not changing,
  // whichever it is.
  const bool hidden = panel->IsHidden();
  int continued = 0;
  panel->OnContinueSelected.Add([&] { ++continued; });
  panel->Activate(true, true, 1);
  panel->ShowPanel(0, {});
  Frames(1);
  EXPECT_EQ(panel->IsHidden(), hidden);
  // 60 frames of 0.02 s make 1.2 s, past the 1 s timeout, so the tracker must have finished even
  // though the panel never moved.
  Frames(60, 0.02f);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(panel->IsHidden(), hidden);
}

TEST_F(PostHitOptionsTest, TheGroupHandsPressesToTheResponderAndMovesActivationWithTheDisplay) {
  BasePostHitOptionsPanel* main = MakeOptions("Main");
  BasePostHitOptionsPanel* compact = MakeOptions("Compact");
  BasePostHitOptionsPanel* dual = MakeOptions("Dual");
  GameObject* go = GameObject::Create("Group");
  // Inactive until the three panels are set, for the same reason as in MakePanel: the group should
  // wake with its fields filled.
  go->SetActive(false);
  auto* group = go->AddComponent<PostHitOptionsScreenGroup>();
  group->_postHitOptionsPanelMainDisplay = main;
  group->_postHitOptionsPanelCompactPortraitDisplay = compact;
  group->_postHitOptionsPanelK73DualDisplay = dual;
  go->SetActive(true);
  auto* responder = GameObject::Create("Responder")->AddComponent<Responder>();
  Frames(1);
  std::vector<bool> dismissed;
  int closed = 0;
  group->OnPostHitOptionsDismissed.Add([&](bool timedOut) { dismissed.push_back(timedOut); });
  group->OnPostHitOptionsClosed.Add([&] { ++closed; });
  group->SetResponder(responder);
  ASSERT_EQ(group->ActivePanel(), main);  // no display set-up known: the ordinary screen's

  main->Activate(false, true, 6);
  Frames(1);
  main->OnMetricsButtonSelected();  // pauses: tracking stops on all three
  EXPECT_FALSE(main->_progressTracker->IsTracking);
  // The responder answers with true at once, which the group passes on as a timed-out dismissal.
  main->OnContinueButtonSelected();
  EXPECT_EQ(responder->calls, (std::vector<std::string>{"metrics", "continue"}));
  EXPECT_EQ(dismissed, std::vector<bool>{true});
  // Exit dismisses with false, which is how a listener tells it from the continue answer above.
  // The closed event has come once over both presses.
  main->OnExitButtonSelected();
  EXPECT_EQ(dismissed, (std::vector<bool>{true, false}));
  EXPECT_EQ(closed, 1);

  // A phone turned upright: the activated main panel goes at once, the compact one comes without ring.
  main->Activate(false, true, 6);
  Shared::DisplayConfig portrait;
  Shared::DisplayProperties phone;
  phone.DisplayType = Shared::DisplayType::Compact;
  phone.ViewOrientation = Shared::Orientation::Portrait;
  portrait.PrimaryDisplayProperties = phone;
  // Raising the static event by hand is enough to switch layouts, so no display manager has to run
  // in this scene. The activation moves to the newly chosen panel, and the old one loses it.
  Shared::DisplayManager::OnDisplayConfigUpdated().Raise(portrait);
  EXPECT_EQ(group->ActivePanel(), compact);
  EXPECT_FALSE(main->Activated());
  EXPECT_TRUE(main->IsHidden());
  EXPECT_TRUE(compact->Activated());
  EXPECT_FALSE(compact->IsHidden());
  EXPECT_FALSE(compact->_continueButtonProgressIndicatorImage->gameObject()->activeSelf());
  EXPECT_FALSE(compact->_progressTracker->IsTracking);

  // Beside an external display on the launch monitor: its own layout.
  Shared::DisplayConfig k73 = portrait;
  // This is a copy of the portrait set-up, so the orientation is still upright. The second display
  // together with the K73 type must win over it.
  k73.HasSecondaryDisplay = true;
  k73.PrimaryDisplayProperties->DisplayType = Shared::DisplayType::K73;
  // Asks for the choice without applying it, so the active panel is not changed by this call.
  EXPECT_EQ(group->ChoosePanel(k73), dual);
  // The group's own Activate is expected to log this line; the activations in this test go through
  // the panels directly.
  group->Activate(true, true, 3, UIShotOptionsType::PostHitOptions);
  EXPECT_EQ(Count("Base PostHitOptionsScreenGroup Activate called - Doing Nothing"), 1);
}

// --- Intro panels ---

class IntroPanelsTest : public HudPanelsTest {
 protected:
  // Nothing but the six texts is wired, and SetPanelTexts can be called straight after, without a
  // frame in between.
  CourseIntroPanel* MakeCourse(const char* name) {
    return MakePanel<CourseIntroPanel>(name, [](CourseIntroPanel& p, GameObject& go) {
      p._complexNameText = Text(go, "Complex");
      p._courseNameText = Text(go, "Name");
      p._courseParText = Text(go, "Par");
      p._courseYardageSeparator = Text(go, "Separator");
      p._courseYardageText = Text(go, "Yardage");
      p._courseLocationText = Text(go, "Location");
    });
  }
  HoleIntroPanel* MakeHole(const char* name) {
    return MakePanel<HoleIntroPanel>(name, [](HoleIntroPanel& p, GameObject& go) {
      p._holeNumberText = Text(go, "Number");
      p._holeParText = Text(go, "Par");
      p._holeYardageText = Text(go, "Yardage");
    });
  }
};

TEST_F(IntroPanelsTest, CourseNamesSplitAtTheTildeAndTheNameTextStaysHiddenForGood) {
  CourseIntroPanel* course = MakeCourse("Course");
  struct Case {
    const char *name, *complex, *courseName;
    bool nameShown;
  };
  // The rows run in order on one panel and lean on each other. Row one trims the blanks around the
  // tilde, and row two drops the third part. Row three has no tilde, so the name text is
  // deactivated and keeps "Course" from row two. Row four writes a new name but does not bring the
  // object back, so changing the order would change the expected values.
  const Case cases[] = {
      {"Talvik Golf Club ~ North Course", "Talvik Golf Club", "North Course", true},
      {"Club~Course~Extra", "Club", "Course", true},
      {"Plain Course", "Plain Course", "Course", false},  // hidden; the old second part stays
      {"Again ~ With Tilde", "Again", "With Tilde", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    course->SetPanelTexts(c.name, 72, 6000, "Tallinn");
    EXPECT_EQ(course->_complexNameText->text(), c.complex);
    EXPECT_EQ(course->_courseNameText->text(), c.courseName);
    EXPECT_EQ(course->_courseNameText->gameObject()->activeSelf(), c.nameShown);
  }
  EXPECT_EQ(course->_courseParText->text(), "Par 72");
  EXPECT_EQ(course->_courseYardageText->text(), "6000 m");
  EXPECT_TRUE(course->_courseYardageText->enabled());

  course->SetPanelTexts("Pitch", 27, 0, "Here");
  // With a zero yardage the text is still written, but the text and its separator are disabled as
  // components, so their objects stay active.
  EXPECT_EQ(course->_courseYardageText->text(), "0 m");
  EXPECT_FALSE(course->_courseYardageText->enabled());
  EXPECT_FALSE(course->_courseYardageSeparator->enabled());
}

TEST_F(IntroPanelsTest, UnitMessagesRewriteTheCourseAlwaysAndTheHoleOnlyOnAChange) {
  CourseIntroPanel* course = MakeCourse("Course");
  HoleIntroPanel* hole = MakeHole("Hole");
  course->SetPanelTexts("Course", 72, 100, "");
  hole->SetPanelTexts(7, 4, 100);
  EXPECT_EQ(hole->_holeNumberText->text(), "Hole 7");
  EXPECT_EQ(hole->_holeParText->text(), "Par 4");
  EXPECT_EQ(hole->_holeYardageText->text(), "100 m");

  // The repeated unit: the course panel asks for its label again, the hole panel does not.
  auto lookUps = [this] { return answering.CallsTo("getLocalizedStringNoParam").size(); };
  // Look-ups are counted because the texts read the same whether or not a panel rewrites them. The
  // count is taken after both panels are filled, so the one extra call comes from the repeated
  // unit message.
  const auto before = lookUps();
  Shared::Measurement::UpdateDistanceUnitType(DistanceUnitType::Meters);
  EXPECT_EQ(lookUps(), before + 1);
  // Both panels keep the length in metres and convert it when the unit changes: 100 m is about
  // 109.4 yards, shown as 109.
  Shared::Measurement::UpdateDistanceUnitType(DistanceUnitType::Yards);
  EXPECT_EQ(hole->_holeYardageText->text(), "109 yd");
  EXPECT_EQ(course->_courseYardageText->text(), "109 yd");
}

TEST_F(IntroPanelsTest, GroupsDriveBothPanelsAndCallBackFromTheMainOneOnly) {
  auto* group = GameObject::Create("Group")->AddComponent<HoleIntroPanelGroup>();
  group->_holeIntroMainDisplay = MakeHole("Main");
  group->_holeIntroDualDisplay = MakeHole("Dual");
  Frames(1);
  // One call fills both displays; the dual panel is read here to show that it is not left behind.
  group->SetPanelTexts(3, 5, 480);
  EXPECT_EQ(group->_holeIntroDualDisplay->_holeYardageText->text(), "480 m");
  group->ShowPanel(0, {});
  Frames(1);
  int ends = 0;
  float endedAt = -1;
  const float start = engine::Time::time();
  group->HidePanel(0.4f, [&] {
    ++ends;
    endedAt = engine::Time::time() - start;
  });
  // The frames cover 1.2 s, three times the 0.4 s fade, so a second callback from the dual panel
  // would have arrived by now. The 0.03 s tolerance allows for a bit more than one frame.
  Frames(60, 0.02f);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(endedAt, 0.4f, 0.03f);
  EXPECT_TRUE(group->_holeIntroMainDisplay->_animator->IsHidden);
  EXPECT_TRUE(group->_holeIntroDualDisplay->_animator->IsHidden);

  auto* skip = GameObject::Create("Skip")->AddComponent<SkipButtonGroup>();
  skip->_skipButtonMainDisplay = MakePanel<SkipButtonPanel>("SkipMain");
  skip->_skipButtonDualDisplay = MakePanel<SkipButtonPanel>("SkipDual");
  int skips = 0;
  // One token stands for the subscriptions on both panels. The dual and the main press count as 2,
  // and the press after the removal adds nothing.
  const PanelPairToken token = skip->AddCallback([&] { ++skips; });
  skip->_skipButtonDualDisplay->OnSkipButtonSelected();
  skip->_skipButtonMainDisplay->OnSkipButtonSelected();
  skip->RemoveCallback(token);
  skip->_skipButtonMainDisplay->OnSkipButtonSelected();
  EXPECT_EQ(skips, 2);
}

TEST_F(IntroPanelsTest, TheOlderControllerWritesPlainEnglish) {
  GameObject* go = GameObject::Create("Controller");
  auto* controller = go->AddComponent<IntroPanelsController>();
  controller->_courseYardageText = Text(*go, "CourseYardage");
  controller->_courseParText = Text(*go, "CoursePar");
  controller->_holeNumberText = Text(*go, "HoleNumber");
  controller->_holeYardageText = Text(*go, "HoleYardage");
  // The course yardage is cut to a whole number, so 12.9 gives 12 and not 13, while the hole
  // yardage below keeps its fraction as 154.5. The words are written without the translation
  // table.
  controller->SetCourseIntroPanelTexts("Course", 70, 12.9f, "Here");
  EXPECT_EQ(controller->_courseYardageText->text(), "12 Yds");
  EXPECT_EQ(controller->_courseParText->text(), "Par 70");
  controller->SetHoleIntroPanelTexts(9, 3, 154.5f);
  EXPECT_EQ(controller->_holeNumberText->text(), "Hole 9");
  EXPECT_EQ(controller->_holeYardageText->text(), "154.5 Yds");
  controller->OnSkipButtonSelected();
  EXPECT_EQ(Count("OnSkipButtonSelected"), 1);
}

// --- Power, wind and replay ---

TEST_F(HudPanelsTest, ThePowerPanelShowsTheLiesPenaltyAndTheNoPenaltyWords) {
  // Separate sprites for the two lies, so the check can tell which one the panel picked.
  const auto rough = Sprite("Rough"), bunker = Sprite("Bunker");
  auto* power = MakePanel<PowerPanel>("Power", [&](PowerPanel& p, GameObject& go) {
    p._penaltyNameText = Text(go, "Name");
    p._penaltyEffectText = Text(go, "Effect");
    p._penaltyIconImage = Image(go, "Icon");
    p._roughPenaltySprite = rough;
    p._bunkerPenaltySprite = bunker;
  });
  Frames(1);
  power->Configure(Shared::ShotPowerPenalty::RoughPowerReduction);
  // The reduction goes into the percentage label as a negative number, and the name comes from the
  // translated power label.
  EXPECT_EQ(power->_penaltyEffectText->text(), "-5%");
  EXPECT_EQ(power->_penaltyNameText->text(), "Power");
  EXPECT_EQ(power->_penaltyIconImage->spriteAsset(), rough);
  EXPECT_FALSE(power->_animator->IsHidden);

  // The panel listens to the setting, so it changes while shown, without another Configure. The
  // first blank of "No terrain penalty" becomes a line break and the rest after the second is
  // dropped.
  Shared::GameSettings::UpdateUseTerrainPenalty(false);
  EXPECT_FALSE(power->_penaltyEffectText->gameObject()->activeSelf());
  EXPECT_EQ(power->_penaltyNameText->text(), "No\nterrain");  // cut before the second blank
  Shared::GameSettings::UpdateUseTerrainPenalty(true);
  EXPECT_TRUE(power->_penaltyEffectText->gameObject()->activeSelf());

  power->Configure(Shared::ShotPowerPenalty::BunkerPowerReduction);
  EXPECT_EQ(power->_penaltyEffectText->text(), "-20%");
  // None hides the panel but does not reset the icon, so the sprite of the last penalty remains
  // until another one is configured.
  power->Configure(Shared::ShotPowerPenalty::None);
  EXPECT_TRUE(power->_animator->IsHidden);
  EXPECT_EQ(power->_penaltyIconImage->spriteAsset(), bunker);  // kept
}

TEST_F(HudPanelsTest, TheWindPanelShowsSpeedInTheUnitAndTheDirection) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
  const auto arrow = Sprite("Arrow"), calm = Sprite("Calm");
  // Set before the panel wakes, so the checks right after MakePanel also show that it reads the
  // current wind without waiting for a change.
  Shared::EnvironmentSettings::SetWindVelocity(Vector3(3, 0, 4));
  auto* wind = MakePanel<WindPanel>("Wind", [&](WindPanel& p, GameObject& go) {
    p._windDirectionImage = Image(go, "Arrow");
    // The panel gets a field for the calm sprite but none for the arrow, so the image must already
    // hold the arrow for the panel to be able to put it back later.
    p._windDirectionImage->SetSprite(arrow);
    p._noDirectionVersion = calm;
    p._windSpeedText = Text(go, "Speed");
    p._windUnitsText = Text(go, "Units");
  });
  // The speed is the length of (3, 0, 4), the root of 9 + 16, which is 5. The heading is measured
  // from the z axis towards x: the arctangent of 3/4 is 36.87 degrees.
  EXPECT_FLOAT_EQ(wind->WindSpeed(), 5);
  EXPECT_NEAR(wind->WindDirectionDegrees(), 36.87f, 0.01f);
  struct Case {
    Shared::SpeedUnitType unit;
    const char *speed, *label;
  };
  // The wind is held in metres per second: 5 is about 11.18 miles per hour, shown as 11, and
  // exactly 18 kilometres per hour. Each unit change rewrites both texts.
  for (Case c : {Case{Shared::SpeedUnitType::MilesPerHour, "11", "mph"}, Case{Shared::SpeedUnitType::KilometersPerHour, "18", "km/h"}}) {
    Shared::Measurement::UpdateSpeedUnitType(c.unit);
    EXPECT_EQ(wind->_windSpeedText->text(), c.speed);
    EXPECT_EQ(wind->_windUnitsText->text(), c.label);
  }
  Frames(1);
  // Turned with the camera: yaw 30 less the wind's heading, from the arrow's own 45 degrees.
  const float z = wind->_windDirectionImage->transform()->localEulerAngles().z;
  // The expected angle is 30 - 36.87 + 45 = 38.13. Euler angles may differ by whole turns, and
  // fmod keeps the sign of its first argument, so 720 is added to keep that argument positive.
  EXPECT_NEAR(std::fmod(z - (30 - 36.87f + 45) + 720, 360.0f), 0, 0.05f);

  // Still air has no heading, so the arrow gives way to the calm sprite; the next wind that is not
  // zero brings the arrow back.
  Shared::EnvironmentSettings::SetWindVelocity(Vector3(0, 0, 0));
  EXPECT_EQ(wind->_windSpeedText->text(), "0");
  EXPECT_EQ(wind->_windDirectionImage->spriteAsset(), calm);
  Shared::EnvironmentSettings::SetWindVelocity(Vector3(0, 0, -2));
  EXPECT_EQ(wind->_windDirectionImage->spriteAsset(), arrow);
}

TEST_F(HudPanelsTest, TheReplayGroupShowsTheLaunchMonitorsCopyOnlyBesideAnExternalDisplay) {
  GameObject* go = GameObject::Create("Replay");
  go->SetActive(false);
  auto* group = go->AddComponent<VideoReplayPanelGroup>();
  group->_videoReplayPanel = MakePanel<VideoReplayPanel>("Main");
  group->_k73DualVideoReplayPanel = MakePanel<VideoReplayPanel>("Dual");
  // The group wakes with both panels in place but hears of no display set-up yet, which it treats
  // as a single display.
  go->SetActive(true);
  Frames(1);
  VideoReplayPanel* dual = group->_k73DualVideoReplayPanel.get();
  group->ShowPanel({});
  Frames(30);
  EXPECT_FALSE(group->IsHidden());
  EXPECT_TRUE(dual->IsHidden());  // a single display

  Shared::DisplayConfig k73;
  k73.HasSecondaryDisplay = true;
  Shared::DisplayProperties own;
  own.DisplayType = Shared::DisplayType::K73;
  k73.PrimaryDisplayProperties = own;
  // The set-up arrives while the group is already shown, and the second panel joins without
  // another ShowPanel.
  Shared::DisplayManager::OnDisplayConfigUpdated().Raise(k73);
  EXPECT_FALSE(dual->IsHidden());
  int ends = 0;
  group->HidePanel([&] { ++ends; });
  Frames(30);
  // Unlike the hole intro group, this one passes the callback to both panels, so a caller must
  // expect it twice when both are visible.
  EXPECT_EQ(ends, 2);  // once for each panel shown
  // Hiding a hidden panel does not call back, so code that waits for this callback would wait in
  // vain.
  group->HidePanel([&] { ++ends; });
  Frames(30);
  EXPECT_EQ(ends, 2);  // already hidden

  int restarts = 0;
  // The token covers both panels: the press on the dual one counts, and after the removal the
  // press on the main one does not, which leaves 1.
  const PanelPairToken token = group->AddRestartButtonPressed([&] { ++restarts; });
  dual->OnRestartButtonSelected();
  group->RemoveRestartButtonPressed(token);
  group->_videoReplayPanel->OnRestartButtonSelected();
  EXPECT_EQ(restarts, 1);
}

// --- Pins ---

TEST_F(HudPanelsTest, APinBehindTheCameraGoesOffScreenAndPlayerInfoFollowsThePicture) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // The camera stays at the origin without rotation and looks along positive z, so a point at z =
  // -5 is behind it and one at z = 5 is in front.
  cameraObject->AddComponent<engine::Camera>();
  GameObject* pinObject = GameObject::Create("Pin", canvas);
  auto* rect = pinObject->AddComponent<engine::RectTransform>();
  auto* pin = pinObject->AddComponent<GameModes::GolfSim::PostShotMultiplayerPinPanel>();
  // The pin is created awake, unlike the panels from MakePanel, so its fields arrive afterwards
  // and must all be set before ConfigurePlayerInfo uses them.
  pin->_rectTransform = rect;
  GameObject* background = GameObject::Create("InitialsBackground", pinObject->transform());
  GameObject* mask = GameObject::Create("Mask", pinObject->transform());
  pin->_playerInfo._initialsBackgroundObject = background;
  pin->_playerInfo._playerProfileMaskObject = mask;
  pin->_playerInfo._playerInitialsText = Text(*pinObject, "Initials");
  auto* outline = Image(*pinObject, "Outline")->gameObject()->AddComponent<Shared::ImageUIColorModeResponder>();
  pin->_playerInfo._playerIconOutlineColorModeResponder = outline;

  // Without a picture the initials and their background are shown, the picture mask is off, and
  // the outline follows the colour mode.
  pin->ConfigurePlayerInfo("AB", nullptr, Vector3(0, 0, -5), canvas);
  EXPECT_EQ(rect->position(), GameModes::GolfSim::PostShotMultiplayerPinPanel::OffScreenPosition);
  EXPECT_TRUE(background->activeSelf());
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(outline->_mode, Shared::UIColorModeResponseMode::Respect);
  EXPECT_EQ(pin->_playerInfo._playerInitialsText->text(), "AB");

  // The same pin is configured again, so each state from the first call has to be reversed: the
  // background goes, the mask appears and the outline is forced dark.
  pin->ConfigurePlayerInfo("AB", Sprite("Face"), Vector3(0, 0, 5), canvas);
  EXPECT_GT(rect->position().z, 0);
  EXPECT_FALSE(background->activeSelf());
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_EQ(outline->_mode, Shared::UIColorModeResponseMode::ForceDark);
}

}  // namespace
}  // namespace Talvik::Test
