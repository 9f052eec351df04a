/*
 * Sends text messages to the persistent message object and checks the log lines, the static
 * events, the host notifications and the active scene that result. Send queues a message, runs one
 * frame and returns what was logged in it, while Record turns raised events into strings that can
 * be compared whole. Most messages take effect in the frame that delivers them; shot lists are
 * held back and arrive three frames later, which the last three tests cover. The events are static
 * and outlive a test, so the fixture resets them before and after each one.
 */
#include "src/modes/training/TrainingModeNativeInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/HostMessages.h"
#include "src/modes/training/StartTrainingModeCommands.h"
#include "src/scenes/Scenes.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::StartTrainingModeCommands;
using GameModes::Training::TrainingModeNativeInterface;
using GameModes::Training::TrainingModeShotRecords;
using T = TrainingModeNativeInterface;
using engine::LogType;

// The Text overloads turn event arguments into the form the tables use; Record picks one by the
// argument's type.
std::string Text(bool v) { return v ? "true" : "false"; }
// Streaming gives the short form, 12 as "12" and 150.5 as "150.5", where std::to_string would give
// "12.000000".
std::string Text(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
std::string Text(std::int32_t v) { return std::to_string(v); }
std::string Text(const std::string& v) { return v; }
// The constraint keeps this template to enums, leaving bool, float and int to the plain overloads.
// A value without a name comes out as its number, as in "OnFeatureModeUpdated(5)".
template <class E>
  requires std::is_enum_v<E>
std::string Text(E v) {
  return engine::EnumName(v);
}

// The persistent "TrainingMode" object of the first scene, with every event recorded as
// "Event(argument)" while `listening` is on.
class TrainingModeMessagesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    TrainingModeNativeInterface::ResetStatics();
    // Comes first so that the empty ranges registered next take the place of the real ones.
    Scenes::RegisterAll();
    // The message object alone: the ranges are empty stand-ins here (they have tests of their own).
    for (const char* range : {T::TargetRangeSceneName, T::DistanceRangeSceneName})
      engine::SceneManager::RegisterScene(range, [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
    Frames(1);
  }
  // Handlers added by Record and ListenToAll capture this fixture, so they must leave the static
  // events before it is destroyed.
  void TearDown() override {
    TrainingModeNativeInterface::ResetStatics();
    ComponentTest::TearDown();
  }

  // Builds one string per raise by folding Text over the arguments, with no separator between
  // them: an event raised with "k1" gives "OnShotSelected(k1)", and one without arguments gives
  // "OnStopTrainingMode()". The handler keeps only the name pointer, so pass a string literal.
  template <class... A>
  void Record(engine::Event<A...>& event, const char* name) {
    event.Add([this, name](A... args) {
      std::string text = name;
      text += "(";
      ((text += Text(args)), ...);
      events.push_back(text + ")");
    });
  }

  // Adds handlers without looking for earlier ones, so a second call without ResetStatics in
  // between would record each event twice.
  void ListenToAll() {
    Record(T::OnShotSelected, "OnShotSelected");
    Record(T::OnShotDeselected, "OnShotDeselected");
    Record(T::OnToggleHistoricShotMarkers, "OnToggleHistoricShotMarkers");
    Record(T::OnToggleHistoricShotTrails, "OnToggleHistoricShotTrails");
    Record(T::OnShotTrailLimitUpdated, "OnShotTrailLimitUpdated");
    Record(T::OnShotMarkerLimitUpdated, "OnShotMarkerLimitUpdated");
    Record(T::OnActiveHandednessUpdated, "OnActiveHandednessUpdated");
    Record(T::OnFeatureModeUpdated, "OnFeatureModeUpdated");
    Record(T::OnTrainingModeLeftPaddingSet, "OnTrainingModeLeftPaddingSet");
    Record(T::OnStopTrainingMode, "OnStopTrainingMode");
    Record(T::OnSetCameraType, "OnSetCameraType");
    Record(T::OnSetTargetDistance, "OnSetTargetDistance");
    Record(T::OnSetCurrentClubId, "OnSetCurrentClubId");
    Record(T::OnSetTracerDisplayMode, "OnSetTracerDisplayMode");
    Record(T::OnSetShotEndpointMode, "OnSetShotEndpointMode");
    Record(T::OnToggleDispersion, "OnToggleDispersion");
    Record(T::OnSetOuterRadius, "OnSetOuterRadius");
    Record(T::OnSetInnerRadius, "OnSetInnerRadius");
    Record(T::OnSetDistanceMetricMode, "OnSetDistanceMetricMode");
    Record(T::OnToggleTextureBg, "OnToggleTextureBg");
    // These last two events carry types that Text does not cover, so they get their own handlers.
    // An edited shot is shown by its key, or "-" if it has none.
    T::OnEditShot.Add([this](const std::shared_ptr<Shared::FullLaunchDataDTO>& shot) {
      events.push_back("OnEditShot(" + shot->clientShotKey.value_or("-") + ")");
    });
    T::OnTrainingModeShotsUpdated.Add([this](const TrainingModeShotRecords& shots) { lists.push_back(Keys(shots)); });
  }

  // Joins the keys in list order, which makes the order itself testable: shots C, B, A give "CBA".
  // A shot without a key adds "-".
  static std::string Keys(const TrainingModeShotRecords& shots) {
    std::string keys;
    for (const auto& s : shots) keys += s->clientShotKey.value_or("-");
    return keys;
  }

  // The capture opens before delivery and closes after one frame, so lines logged later, such as
  // those for a shot list, are not in the result.
  std::vector<engine::LogLine> Send(const std::string& method, const std::string& argument) {
    engine::LogCapture log;
    engine::HostMessages::Enqueue(T::ObjectName, method, argument);
    Frames(1);
    return log.Lines();
  }

  // Shot lists go to lists and everything else to events, so each can be compared exactly on its
  // own.
  std::vector<std::string> events;
  std::vector<std::string> lists;
};

// One row of the message table: what is sent, whether handlers are attached, and the exact log
// lines and events expected.
struct Case {
  const char* method;
  // Sent as is and logged untrimmed: " TRUE " keeps its spaces in the log line, while the event
  // carries true.
  std::string argument;
  // Matters for bad input. ToggleShotData with "yes" logs an error when handlers are attached, but
  // only the received line when there are none.
  bool listening;
  // Bad input shows up in two ways: some messages log the received line and then a second line
  // about the failure, others log a single warning in place of the received line.
  std::vector<engine::LogLine> log;
  std::vector<std::string> events;
};

// Prefix shared by many of the expected lines; the messages that log "Received ..." spell out
// their text instead.
const std::string R = "TrainingModeInterface received ";
constexpr auto I = LogType::Info;
constexpr auto W = LogType::Warning;
constexpr auto E = LogType::Error;

TEST_F(TrainingModeMessagesTest, EveryMessageLogsAndRaisesAsTheTableSays) {
  // The rows pin the parsing limits. Booleans ignore case and outer spaces, but "1" and "on" are
  // refused. Integers accept a sign and spaces; 2147483648 fails because it is one above the Int32
  // maximum. In floats the comma is skipped as a group separator, so "1,5" becomes 15, while NaN,
  // infinity and the overflowing 1e999 are refused. Enum names are case-sensitive, yet numbers
  // pass even without a name, as with mode 5. A view mode of 7 falls back to Perspective.
  const std::vector<Case> cases = {
      {"SetShotSelected", "k1", true, {{I, R + "SetShotSelected message. clientShotKey? = k1"}}, {"OnShotSelected(k1)"}},
      {"SetShotDeselected", "k1", true, {{I, R + "SetShotDeselected message. clientShotKey? = k1"}}, {"OnShotDeselected(k1)"}},
      {"ToggleShotData", " TRUE ", true, {{I, R + "ToggleShotData message. enabled =  TRUE "}}, {"OnToggleHistoricShotMarkers(true)"}},
      {"ToggleShotData", "yes", false, {{I, R + "ToggleShotData message. enabled = yes"}}, {}},
      {"ToggleShotData", "yes", true,
       {{I, R + "ToggleShotData message. enabled = yes"}, {E, "String 'yes' was not recognized as a valid Boolean."}}, {}},
      {"ToggleHistoricShotTrails", "false", true, {{I, R + "ToggleHistoricShotTrails message. enabled = false"}},
       {"OnToggleHistoricShotTrails(false)"}},
      {"ToggleTracer", "True", true, {{I, R + "ToggleHistoricShotTrails message. enabled = True"}},
       {"OnToggleHistoricShotTrails(true)"}},
      {"SetShotTrailLimit", " -7 ", true, {{I, R + "SetShotTrailLimit message. limit =  -7 "}}, {"OnShotTrailLimitUpdated(-7)"}},
      {"SetShotTrailLimit", "2147483648", true,
       {{I, R + "SetShotTrailLimit message. limit = 2147483648"},
        {E, "String '2147483648' was not recognized as a valid Int32."}},
       {}},
      {"SetShotMarkerLimit", "20", true, {{I, R + "SetShotMarkerLimit. limit = 20"}}, {"OnShotMarkerLimitUpdated(20)"}},
      {"SetLeftUIPadding", "+40", true, {{I, R + "SetLeftUIPadding message. padding = +40"}},
       {"OnTrainingModeLeftPaddingSet(40)"}},
      {"SetActiveHandedness", "false", true, {{I, R + "SetActiveHandedness message. isLeftHanded = false"}},
       {"OnActiveHandednessUpdated(false)"}},
      {"SetCurrentMode", "SessionSummary", true, {{I, R + "SetCurrentMode message. mode = SessionSummary"}},
       {"OnFeatureModeUpdated(SessionSummary)"}},
      {"SetCurrentMode", "5", true, {{I, R + "SetCurrentMode message. mode = 5"}}, {"OnFeatureModeUpdated(5)"}},
      {"SetCurrentMode", "sessionsummary", true,
       {{I, R + "SetCurrentMode message. mode = sessionsummary"},
        {I, "SetCurrentMode : Unable to find TrainingModeScene entry point or invalid enum! Halting."}},
       {}},
      {"SetViewMode", "Overhead", true, {{I, "Received SetViewMode message. mode = Overhead"}},
       {"OnSetCameraType(Orthographic)"}},
      {"SetViewMode", "ShotMap", true, {{I, "Received SetViewMode message. mode = ShotMap"}}, {"OnSetCameraType(Perspective)"}},
      {"SetViewMode", "2", true, {{I, "Received SetViewMode message. mode = 2"}}, {"OnSetCameraType(Trajectory)"}},
      {"SetViewMode", "3", true, {{I, "Received SetViewMode message. mode = 3"}}, {"OnSetCameraType(DistanceControl)"}},
      {"SetViewMode", "7", true, {{I, "Received SetViewMode message. mode = 7"}}, {"OnSetCameraType(Perspective)"}},
      {"SetViewMode", "overhead", true, {{W, "SetViewMode : Unable to parse overhead"}}, {}},
      {"SetTargetDistance", "150.5", true, {{I, "Received SetTargetDistance message. distance = 150.5"}},
       {"OnSetTargetDistance(150.5)"}},
      {"SetTargetDistance", "NaN", true, {{W, "SetTargetDistance : Unable to parse NaN"}}, {}},
      {"SetTargetDistance", "1e999", true, {{W, "SetTargetDistance : Unable to parse 1e999"}}, {}},
      {"SetCurrentClubId", "16", true, {{I, "Received SetCurrentClub message. clubId = 16"}}, {"OnSetCurrentClubId(16)"}},
      {"SetCurrentClubId", "abc", true, {{W, "SetCurrentClub : Unable to parse abc"}}, {}},
      {"SetTracerDisplayMode", "LastTen", true, {{I, "Received SetTracerDisplayMode message. mode = LastTen"}},
       {"OnSetTracerDisplayMode(LastTen)"}},
      {"SetTracerDisplayMode", "x", true, {{W, "SetTracerDisplayMode : Unable to parse x"}}, {}},
      {"SetShotEndpointMode", "9", true, {{I, "Received SetShotEndpointMode message. mode = 9"}},
       {"OnSetShotEndpointMode(9)"}},
      {"SetShotEndpointMode", "all", true, {{W, "SetShotEndpointMode : Unable to parse all"}}, {}},
      {"ToggleDispersion", "FALSE", true, {{I, "Received ToggleDispersion message. enabled = FALSE"}},
       {"OnToggleDispersion(false)"}},
      {"ToggleDispersion", "1", true, {{W, "ToggleDispersion : Unable to parse 1"}}, {}},
      {"SetOuterRadius", "12", true, {{I, "Received SetOuterRadius message. radius = 12"}}, {"OnSetOuterRadius(12)"}},
      {"SetOuterRadius", "1,5", true, {{I, "Received SetOuterRadius message. radius = 1,5"}}, {"OnSetOuterRadius(15)"}},
      {"SetInnerRadius", "-inf", true, {{W, "SetInnerRadius : Unable to parse -inf"}}, {}},
      {"SetInnerRadius", "2.5", true, {{I, "Received SetInnerRadius message. radius = 2.5"}}, {"OnSetInnerRadius(2.5)"}},
      {"SetDistanceMetricMode", "Total", true, {{I, "Received SetDistanceMetricMode message. mode = Total"}},
       {"OnSetDistanceMetricMode(Total)"}},
      {"SetDistanceMetricMode", "", true, {{W, "SetDistanceMetricMode : Unable to parse "}}, {}},
      {"ToggleTextureBg", "true", true, {{I, "Received ToggleTextureBg message. enabled = true"}}, {"OnToggleTextureBg(true)"}},
      {"ToggleTextureBg", "on", true, {{W, "ToggleTextureBg : Unable to parse on"}}, {}},
      {"SetCurrentTheme", "dark", true, {{W, R + "SetCurrentTheme message. theme = dark"}}, {}},
      {"AddShot", "{}", true, {{I, R + "AddShot message. json = {}"}}, {}},
      {"ReplayShotSim", "{}", true, {{I, R + "ReplayShotSim message. json = {}"}}, {}},
      {"ClearShotSim", "", true, {{I, R + "ClearShotSim message"}}, {}},
      {"ForceOrientationChange", "Portrait", true, {}, {}},
      {"EditShot", R"({"clientShotKey":"k9"})", true, {{I, R + R"(EditShot message. json = {"clientShotKey":"k9"})"}},
       {"OnEditShot(k9)"}},
      {"EditShot", R"({"ClientShotKey":"k9"})", true, {{I, R + R"(EditShot message. json = {"ClientShotKey":"k9"})"}},
       {"OnEditShot(-)"}},
  };
  // Tracks whether handlers are attached, starting with false because SetUp adds none. The rows
  // share one running fixture, so handlers are added or dropped only when a row differs from the
  // one before it.
  bool listening = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.argument);
    if (c.listening != listening) {
      if (c.listening) {
        ListenToAll();
      } else {
        // Used here to detach the handlers, since the events are static.
        TrainingModeNativeInterface::ResetStatics();
      }
      listening = c.listening;
    }
    events.clear();
    auto lines = Send(c.method, c.argument);
    // Must be fatal: the loop indexes c.log by the number of lines received. A mismatch therefore
    // ends the whole table, not just this row.
    ASSERT_EQ(lines.size(), c.log.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].type, c.log[i].type);
      EXPECT_EQ(lines[i].text, c.log[i].text);
    }
    // Compares the whole list, so an event raised twice or an unexpected extra one fails as well.
    EXPECT_EQ(events, c.events);
  }
}

// Text that is not JSON logs the received line and then an error. Only the type of the error is
// checked, not its wording. JSON with a wrongly cased key is no error; the table shows it arriving
// as a shot without a key.
TEST_F(TrainingModeMessagesTest, BadEditLogsAnErrorAndRaisesNothing) {
  ListenToAll();
  auto lines = Send("EditShot", "not json");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].type, E);
  EXPECT_TRUE(events.empty());
}

TEST_F(TrainingModeMessagesTest, StartsPickTheirSceneAndKeepOrSetResuming) {
  struct Start {
    const char* method;
    std::string path;
    const char* scene;
    // The value expected after the message, not an input. Nothing resets the flag between rows, so
    // it carries over: the first row leaves it true and the third has to turn it to false.
    bool resuming;
    // Start of the second log line. ResumeTrainingMode and StartTrainingMode share one, as both
    // let the path choose the scene.
    std::string loadLine;
  };
  // For the resume and training starts, "distance" in the path selects the distance range whatever
  // its case, so "/x/DISTANCE.zip" does and "/x/range01.zip" does not. The two specific starts
  // ignore the path: StartTargetRange opens the target range even for "/x/distance.zip".
  const std::vector<Start> starts = {
      {"ResumeTrainingMode", "/x/Distance_Range.zip", "DistanceRangeScene", true, "LoadTrainingModeScene"},
      {"StartDistanceRange", "/x/range01.zip", "DistanceRangeScene", true, "LoadDistanceRangeScene"},
      {"StartTrainingMode", "/x/range01.zip", "TargetRangeScene", false, "LoadTrainingModeScene"},
      {"StartTrainingMode", "/x/DISTANCE.zip", "DistanceRangeScene", false, "LoadTrainingModeScene"},
      {"StartTargetRange", "/x/distance.zip", "TargetRangeScene", false, "LoadTargetRangeScene"},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(std::string(s.method) + " " + s.path);
    // Send runs a single frame, so the checks below also require the new scene to be active by the
    // end of the frame that delivers the message.
    auto lines = Send(s.method, s.path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, R + s.method + " message. pathToMapData: " + s.path);
    EXPECT_EQ(lines[1].text, s.loadLine + " loading scene: " + s.scene + " with pathToMapData: " + s.path);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), s.scene);
    EXPECT_EQ(T::PathToMapData, s.path);
    EXPECT_EQ(T::IsResuming, s.resuming);
  }
}

TEST_F(TrainingModeMessagesTest, StopRaisesThenPostsDidStopBeforeTheLoadingSceneIsIn) {
  // Gives the stop a range scene to leave.
  Send("StartTargetRange", "/x/range01.zip");
  std::vector<std::string> order;
  T::OnStopTrainingMode.Add([&] { order.push_back("OnStopTrainingMode"); });
  engine::SceneManager::sceneLoaded().Add([&](engine::Scene* scene) { order.push_back("loaded " + scene->name()); });
  // Drops the notifications from start-up and from loading the range, so that only those of the
  // stop are compared.
  host.calls.clear();
  engine::HostMessages::Enqueue(T::ObjectName, "StopTrainingMode", "");
  // Opening the capture after Enqueue loses nothing, because the message is not handled until the
  // next frame.
  engine::LogCapture log;
  Frames(1);
  ASSERT_FALSE(log.Texts().empty());
  EXPECT_EQ(log.Texts()[0], R + "StopTrainingMode message.");
  EXPECT_EQ(host.Notifications(), (std::vector<std::string>{"TrainingModeDidStop"}));
  // Both entries come from the same frame, and the stop event comes first: its handlers have run
  // by the time the loading scene reports that it is loaded.
  EXPECT_EQ(order, (std::vector<std::string>{"OnStopTrainingMode", "loaded LoadingScene"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadingScene");
}

// Three lists queued together count as one update. All are delivered in frame 1, frames 2 and 3
// stay silent, and frame 4 raises the last list with its items A, B, C turned round to "CBA".
TEST_F(TrainingModeMessagesTest, ShotListBurstGivesTheLatestReversedThreeFramesLater) {
  ListenToAll();
  for (const char* json : {R"({"Items":[{"clientShotKey":"x"}]})", R"({"Items":[{"clientShotKey":"y"}]})",
                           R"({"Items":[{"clientShotKey":"A"},{"clientShotKey":"B"},{"clientShotKey":"C"}]})"})
    engine::HostMessages::Enqueue(T::ObjectName, "UpdateTrainingModeShots", json);
  engine::LogCapture log;
  Frames(1);  // delivered in this frame's message phase
  Frames(2);
  EXPECT_TRUE(lists.empty());
  // The received line is held back along with the list, unlike that of other messages, and is
  // logged only for the list that is used.
  EXPECT_TRUE(log.Texts().empty());
  Frames(1);
  EXPECT_EQ(lists, (std::vector<std::string>{"CBA"}));
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                R + R"(UpdateTrainingModeShots message. json = {"Items":[{"clientShotKey":"A"},{"clientShotKey":"B"},{"clientShotKey":"C"}]})"}));
  // More frames show that the replaced lists x and y do not turn up late.
  Frames(5);
  EXPECT_EQ(lists.size(), 1u);
}

TEST_F(TrainingModeMessagesTest, EmptyOrRejectedListDoesNotLoseTheNextOne) {
  ListenToAll();
  // Four ways to give no list: empty text, a key that is a number, text that is not JSON, and
  // Items as an object instead of an array.
  for (const char* first : {"", R"({"Items":[{"clientShotKey":5}]})", "not json", R"({"Items":{}})"}) {
    SCOPED_TRACE(first);
    lists.clear();
    Send("UpdateTrainingModeShots", first);
    // Opened after Send because the list is handled three frames after delivery; the lines
    // expected here come from that later frame.
    engine::LogCapture log;
    Frames(3);
    EXPECT_TRUE(lists.empty());
    // Empty text is dropped without a log line, while the other inputs log the received line
    // followed by an error.
    if (*first) {
      ASSERT_EQ(log.Lines().size(), 2u);
      EXPECT_EQ(log.Lines()[1].type, E);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
    // A good list right after the bad one has to arrive exactly once, which shows that the failure
    // left no pending state behind to block it.
    Send("UpdateTrainingModeShots", R"({"Items":[{"clientShotKey":"A"}]})");
    Frames(3);
    EXPECT_EQ(lists, (std::vector<std::string>{"A"}));
  }
}

TEST_F(TrainingModeMessagesTest, PendingListSurvivesASceneChangeAndReachesTheLoadingCommands) {
  // ListenToAll is not called in this test, so the listener checks at the end are not affected by
  // the fixture's own handlers.
  StartTrainingModeCommands commands;
  engine::HostMessages::Enqueue(T::ObjectName, "StartTargetRange", "/x/range01.zip");
  engine::HostMessages::Enqueue(T::ObjectName, "UpdateTrainingModeShots", R"({"Items":[{"clientShotKey":"A"},{"clientShotKey":"B"}]})");
  engine::HostMessages::Enqueue(T::ObjectName, "SetCurrentMode", "SessionSummary");
  // Delivers all three messages while commands is not yet subscribed. The list is still pending
  // after this frame and can reach it later, but the mode event is raised at once.
  Frames(1);
  commands.RegisterForEvents();  // the new scene's manager subscribes on the next frame
  Frames(3);
  ASSERT_TRUE(commands.TrainingModeShots);
  // Two items sent as A, B arrive reversed, like any other list.
  EXPECT_EQ(Keys(*commands.TrainingModeShots), "BA");
  EXPECT_FALSE(commands.FeatureMode);  // raised before anyone listened: lost
  // The same kind of message gets through now that commands is subscribed.
  Send("SetCurrentMode", "InRound");
  EXPECT_EQ(commands.FeatureMode, GameModes::Training::FeatureMode::InRound);
  // Has to detach from the static events while commands is still alive, since they outlast this
  // local object.
  commands.UnregisterForEvents();
  EXPECT_FALSE(T::OnFeatureModeUpdated.HasListeners());
  EXPECT_FALSE(T::OnTrainingModeShotsUpdated.HasListeners());
}

}  // namespace
}  // namespace Talvik::Test
