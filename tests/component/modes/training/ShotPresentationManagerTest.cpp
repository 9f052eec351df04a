/*
 * Checks which shots the range shows as markers and as lines, which shot is selected, and which
 * events and host messages each change causes. The fixture puts the components on one object: a
 * cache of flights by key, the shot list, the playback tracker, and the presentation that derives
 * its lists from them. Flights go into the cache before the records arrive, because the list
 * refresh runs inside the call that applies them. Listeners append to one event list, and Events()
 * joins and empties it, so a test reads only what happened since the last read.
 */
#include "src/modes/training/ShotPresentationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/ShotResimulator.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/shared/settings/FeatureFlags.h"
#include "src/shared/util/LoggingLevel.h"
#include "src/shared/util/TLog.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::ShotSim::SimPlaybackEngineProvider;
using Features::ShotSim::SimulationResult;
using Features::ShotSim::SimulationSnapshot;
using GameModes::Training::ShotDataManager;
using GameModes::Training::ShotPlaybackManager;
using GameModes::Training::ShotPresentationManager;
using GameModes::Training::ShotSimulationCache;
using GameModes::Training::TrainingModeNativeInterface;
using GameModes::Training::TrainingModeShotLineCache;
using GameModes::Training::TrainingModeShotRecords;
using GameModes::Training::TrainingModeShotRef;
namespace fs = std::filesystem;

// A straight flight of `seconds` along +z, one snapshot per quarter second.
std::shared_ptr<SimulationResult> Flight(float seconds) {
  auto sim = std::make_shared<SimulationResult>();
  // Flight(1.0f) gives five snapshots, at 0, 0.25, 0.5, 0.75 and 1 s, the last one 10 m out. The
  // tolerance keeps the end snapshot when the duration was rounded slightly low.
  for (float t = 0.0f; t <= seconds + 1e-4f; t += 0.25f) {
    SimulationSnapshot s;
    // A plain back pointer: a snapshot does not keep its result alive, so the result must be held
    // while this is followed.
    s.ParentSim = sim.get();
    s.Time = t;
    s.Position = Vector3(0, 0, t * 10);
    sim->Snapshots.push_back(s);
  }
  sim->Duration = seconds;
  sim->Metrics->Duration = seconds;
  return sim;
}

std::shared_ptr<Shared::FullLaunchDataDTO> Record(const std::string& key, int club = 1, float distance = 100,
                                                  float deviation = 0) {
  auto r = std::make_shared<Shared::FullLaunchDataDTO>();
  r->clientShotKey = key;
  r->clubTypeId = club;
  r->unityShotDataDTO.emplace();
  r->unityShotDataDTO->totalDistance = distance;
  r->unityShotDataDTO->totalDeviationAngle = deviation;
  return r;
}

// Keys of a list, newest first, as "a,b,c".
std::string Keys(const std::vector<TrainingModeShotRef>& shots) {
  std::string out;
  for (const auto& s : shots) out += (out.empty() ? "" : ",") + s->ClientShotKey();
  return out;
}

// The range's shot object as the scenes build it, over a scratch data folder, with every
// presentation event noted in order.
class ShotPresentationTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // The native interface keeps static state that outlives a test, so it is cleared before any
    // component subscribes.
    TrainingModeNativeInterface::ResetStatics();
    // The active log level is global: it is remembered here and put back in TearDown.
    logLevel = Shared::TLog::ActiveLevel();
    Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Status);
    dataRoot = packaged / "data";
    fs::create_directories(dataRoot);
    // The root is set before the components exist, so the line cache writes into the scratch
    // folder from the start.
    engine::DataFolder::SetRoot(dataRoot);
    // The provider sits on an object of its own, so tests that destroy the shots object leave it
    // in place.
    GameObject::Create("Playbacks")->AddComponent<SimPlaybackEngineProvider>();
    object = GameObject::Create("Shots");
    simulations = object->AddComponent<ShotSimulationCache>();
    shots = object->AddComponent<ShotDataManager>();
    playbacks = object->AddComponent<ShotPlaybackManager>();
    presentation = object->AddComponent<ShotPresentationManager>();
    presentation->Initialize(nullptr);
    Listen(presentation);
  }
  void TearDown() override {
    // Undoes global settings a test may have changed. It uses no component pointer, since some
    // tests have destroyed the components by now.
    engine::DataFolder::SetRoot({});
    Shared::FeatureFlags::SetDistanceRangeMapEllipse(false);
    TrainingModeNativeInterface::ResetStatics();
    Shared::TLog::SetActiveLevel(logLevel);
    ComponentTest::TearDown();
  }

  void Listen(ShotPresentationManager* p) {
    p->OnShotsUpdated.Add([this] { events.push_back("updated"); });
    p->OnShotSelectionChanged.Add([this](const ShotPresentationManager::SelectionChangedArgs& a) {
      // A missing value is written as a dash, so "selected ->c" means that nothing was selected
      // before and c is now.
      events.push_back("selected " + a.OldValue().value_or("-") + ">" + a.NewValue().value_or("-"));
    });
  }

  // A host list of these keys, each with a flight already simulated in this scene.
  void HostList(const std::vector<std::string>& keys, int club = 1) {
    TrainingModeShotRecords records;
    for (const auto& key : keys) {
      // A key that already has a flight keeps it, so a second list with the same keys brings new
      // records only. The flight must be stored before ApplyHostList, whose refresh builds the
      // line from it.
      if (!simulations->GetSimulation(key)) simulations->SetSimulation(key, Flight(1.0f));
      records.push_back(Record(key, club));
    }
    shots->ApplyHostList(records);
  }
  void Live(const std::string& key) { shots->AddTrainingModeShot(Record(key), Flight(1.0f)); }
  std::string Events() {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : "; ") + e;
    events.clear();
    return out;
  }

  Shared::LoggingLevel logLevel{};
  fs::path dataRoot;
  GameObject* object = nullptr;
  ShotSimulationCache* simulations = nullptr;
  ShotDataManager* shots = nullptr;
  ShotPlaybackManager* playbacks = nullptr;
  ShotPresentationManager* presentation = nullptr;
  std::vector<std::string> events;
};

// The selection's own refresh raises "updated" before the selection event, and the list refresh
// around it raises its own at the end: updated, selected, updated. An automatic selection sends
// the host nothing.
TEST_F(ShotPresentationTest, FirstHostListSelectsTheNewestInsideTheListRefresh) {
  engine::LogCapture capture;
  HostList({"c", "b", "a"});
  EXPECT_EQ(Keys(presentation->ShotMarkerShots()), "c,b,a");
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "c,b,a");
  EXPECT_EQ(presentation->SelectedShot(), "c");
  EXPECT_EQ(Events(), "updated; selected ->c; updated");
  EXPECT_TRUE(host.Notifications().empty());
  EXPECT_TRUE(capture.Contains("Refresh shot marker shots. Count = 3"));
  EXPECT_TRUE(capture.Contains("Refresh shot line shots. Count = 3"));
  // Every line shot has its line, built from its flight and cached on disk under its key.
  for (const auto& s : presentation->ShotLineShots()) {
    ASSERT_NE(presentation->GetShotLine(s), nullptr);
    EXPECT_EQ(presentation->GetShotLine(s)->Points.size(), s->Simulation->Snapshots.size());
    EXPECT_TRUE(fs::exists(dataRoot / "ShotLineCache" / (s->ClientShotKey() + ".json")));
  }
}

// Here the list refresh is complete before the selection moves: the first "updated" belongs to the
// list, the second to selecting n. The new shot wins although a is still listed and was picked
// explicitly.
TEST_F(ShotPresentationTest, LiveShotTakesTheSelectionAfterTheListRefresh) {
  HostList({"b", "a"});
  presentation->SelectShotImpl(std::string("a"));
  Events();
  Live("n");
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "n,b,a");
  EXPECT_EQ(presentation->SelectedShot(), "n");
  EXPECT_EQ(Events(), "updated; updated; selected a>n");
  EXPECT_TRUE(presentation->IsMostRecentShot(*shots->Item("n")));
  EXPECT_TRUE(presentation->IsShotSelected(*shots->Item("n")));
}

// The line list holds the newest shots up to the trail limit, plus the selected shot if the limit
// cut it off. With limit 5 and s7 selected, s1 to s5 are taken and s7 is appended; s2 is already
// among them and is not added again.
TEST_F(ShotPresentationTest, ListsFollowLimitsSwitchesAndTheSelection) {
  struct Case {
    const char* name;
    int markerLimit, trailLimit;
    bool trails, markers;
    const char* selected;  // counting from the newest: "s7" is the 7th
    const char* markerShots;
    const char* lineShots;
  };
  const Case cases[] = {
      {"selection past the trail limit follows the trails", 200, 5, true, true, "s7", "s1,s2,s3,s4,s5,s6,s7,s8",
       "s1,s2,s3,s4,s5,s7"},
      {"selection within the limit is not repeated", 200, 5, true, true, "s2", "s1,s2,s3,s4,s5,s6,s7,s8",
       "s1,s2,s3,s4,s5"},
      {"marker limit", 3, 5, true, true, "s1", "s1,s2,s3", "s1,s2,s3,s4,s5"},
      {"marker limit 0", 0, 5, true, true, "s1", "", "s1,s2,s3,s4,s5"},
      {"negative limits act as 0", -4, -1, true, true, "s6", "", "s6"},
      {"trail limit 0 keeps the selection", 200, 0, true, true, "s3", "s1,s2,s3,s4,s5,s6,s7,s8", "s3"},
      {"trails off keep the selection", 200, 5, false, true, "s4", "s1,s2,s3,s4,s5,s6,s7,s8", "s4"},
      {"markers off", 200, 5, true, false, "s1", "", "s1,s2,s3,s4,s5"},
  };
  // The cases share this list and presentation, so each one sets both limits, both switches and
  // the selection; nothing left from the case before can count.
  HostList({"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presentation->Native_OnShotMarkerLimitUpdated(c.markerLimit);
    presentation->Native_OnShotTrailLimitUpdated(c.trailLimit);
    presentation->Native_OnToggleHistoricShotTrails(c.trails);
    presentation->Native_OnToggleHistoricShotMarkers(c.markers);
    presentation->Native_OnShotSelected(c.selected);
    EXPECT_EQ(Keys(presentation->ShotMarkerShots()), c.markerShots);
    EXPECT_EQ(Keys(presentation->ShotLineShots()), c.lineShots);
    // Lines exist for the line shots only.
    for (const auto& s : shots->Shots())
      EXPECT_EQ(presentation->GetShotLine(s) != nullptr, Keys(presentation->ShotLineShots()).find(s->ClientShotKey()) !=
                                                              std::string::npos)
          << s->ClientShotKey();
    // Lookup by key goes by the marker shots: with markers off, s1 is not found although it still
    // has a line. As the newest, s1 leads the marker list whenever that is not empty.
    EXPECT_EQ(presentation->GetShotByKey("s1") != nullptr, std::string(c.markerShots).starts_with("s1"));
  }
  EXPECT_TRUE(host.Notifications().empty());
}

// Raises the host's static events instead of calling the handlers; each takes effect before Raise
// returns. Each message gives one "updated", and the selection adds its own event after it.
TEST_F(ShotPresentationTest, HostMessagesReachThePresentationAndAnswerNothing) {
  HostList({"b", "a"});
  Events();
  TrainingModeNativeInterface::OnShotTrailLimitUpdated.Raise(1);
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "b");
  TrainingModeNativeInterface::OnShotSelected.Raise("a");
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "b,a");
  TrainingModeNativeInterface::OnShotMarkerLimitUpdated.Raise(1);
  EXPECT_EQ(Keys(presentation->ShotMarkerShots()), "b");
  TrainingModeNativeInterface::OnToggleHistoricShotMarkers.Raise(false);
  EXPECT_EQ(Keys(presentation->ShotMarkerShots()), "");
  TrainingModeNativeInterface::OnToggleHistoricShotTrails.Raise(false);
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "a");
  EXPECT_EQ(Events(), "updated; updated; selected b>a; updated; updated; updated");
  EXPECT_TRUE(host.Notifications().empty());
}

// The first list has already selected b. Calls that change nothing return false and raise no
// event, and SelectShot and DeselectShot stay silent towards the host too.
TEST_F(ShotPresentationTest, UnchangedSelectionsDoNothing) {
  HostList({"b", "a"});
  Events();
  EXPECT_FALSE(presentation->SelectShotImpl(std::string("b")));
  EXPECT_FALSE(presentation->DeselectShotImpl(std::string("a")));
  EXPECT_FALSE(presentation->DeselectShotImpl(std::nullopt));
  presentation->SelectShot("b");
  presentation->DeselectShot("a");
  EXPECT_EQ(Events(), "");
  EXPECT_TRUE(host.Notifications().empty());
}

// SelectShot and DeselectShot report to the host, unlike their Impl counterparts. The fallback to
// b is automatic, so no message names b.
TEST_F(ShotPresentationTest, MarkerTapsTellTheHost) {
  HostList({"b", "a"});
  presentation->SelectShot("a");
  presentation->DeselectShot("a");  // the newest is selected again in the same call
  EXPECT_EQ(presentation->SelectedShot(), "b");
  EXPECT_EQ(host.Notifications(),
            (std::vector<std::string>{"TrainingModeShotSelected=a", "TrainingModeShotDeselected=a"}));
}

// A selection call whose own refresh selects the newest shot reports once, naming the selection
// it ends up holding; listeners never see a key the presentation does not hold.
TEST_F(ShotPresentationTest, NestedAutomaticSelectionEndsOnTheSelectionHeld) {
  struct Case {
    const char* name;
    const char* before;  // selection before the call
    bool select;         // SelectShotImpl, else DeselectShotImpl
    const char* key;
    bool changed;
    const char* events;
  };
  // zz is not listed, so the refresh inside the call replaces it with the newest, b. Starting from
  // a, that is a change, a>b. Starting from b, the selection ends where it began, so the call
  // returns false and even "updated" is left out.
  const Case cases[] = {
      {"selecting an unlisted key", "a", true, "zz", true, "updated; selected a>b"},
      {"selecting an unlisted key while the newest is held", "b", true, "zz", false, ""},
      {"deselecting an older shot", "a", false, "a", true, "updated; selected a>b"},
      {"deselecting the newest", "b", false, "b", false, ""},
  };
  HostList({"b", "a"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presentation->SelectShotImpl(std::string(c.before));
    Events();
    const bool changed = c.select ? presentation->SelectShotImpl(std::string(c.key))
                                  : presentation->DeselectShotImpl(std::string(c.key));
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(presentation->SelectedShot(), "b");
    EXPECT_EQ(Keys(presentation->ShotLineShots()), "b,a");
  }
}

TEST_F(ShotPresentationTest, EmptiedListKeepsTheLastKeyUntilDeselected) {
  HostList({"a"});
  shots->ApplyHostList({});
  EXPECT_EQ(presentation->SelectedShot(), "a");  // nothing to fall back on; the key stays
  // With no shot listed there is no newest to select instead, so the selection really ends and the
  // call returns true.
  EXPECT_TRUE(presentation->DeselectShotImpl(std::string("a")));
  EXPECT_FALSE(presentation->HasSelectedShot());
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "");
}

// When a drops out of the list, the refresh moves the selection to c from inside, hence the same
// order of events as for a first list.
TEST_F(ShotPresentationTest, SelectedShotLeavingTheHostListPassesTheSelectionToTheNewest) {
  HostList({"c", "b", "a"});
  presentation->SelectShotImpl(std::string("a"));
  Events();
  HostList({"c", "b", "d"});  // the store keeps the known ones first
  EXPECT_EQ(presentation->SelectedShot(), "c");
  EXPECT_EQ(Events(), "updated; selected a>c; updated");
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "c,b,d");
}

// A playing shot is left out of the line list even while it is selected, so this rule outranks the
// one that keeps the selection's line.
TEST_F(ShotPresentationTest, PlayingShotsLoseTheirTrailWhenPlaybackTrailsAreOff) {
  presentation->SetShowPlaybackTrails(false);
  playbacks->WaitAfterShotTime = 1.0f;
  HostList({"b", "a"});
  EXPECT_TRUE(presentation->PlaybackShots().empty());
  Live("n");
  playbacks->PlayShot(shots->Item("n"), Flight(1.0f), GameObject::Create("Ball")->transform());
  EXPECT_EQ(&presentation->PlaybackShots(), &playbacks->Shots());  // the tracker's own list
  EXPECT_EQ(presentation->SelectedShot(), "n");
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "b,a");
  EXPECT_TRUE(presentation->IsShotPlaying(*shots->Item("n")));
  std::vector<float> progress;
  presentation->OnPlaybackShotProgress.Add([&](const TrainingModeShotRef&, float p) { progress.push_back(p); });
  Frames(4, 0.25f);  // flight over, in its wait: still playing
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "b,a");
  EXPECT_FALSE(progress.empty());
  // Nine frames make 2.25 s, past the 1 s of flight and 1 s of waiting, so the shot no longer
  // plays and its line returns at the head of the list.
  Frames(5, 0.25f);
  EXPECT_FALSE(presentation->IsShotPlaying(*shots->Item("n")));
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "n,b,a");
}

TEST_F(ShotPresentationTest, PlayingShotsKeepTheirTrailByDefault) {
  HostList({"a"});
  Live("n");
  playbacks->PlayShot(shots->Item("n"), Flight(1.0f), GameObject::Create("Ball")->transform());
  EXPECT_EQ(Keys(presentation->ShotLineShots()), "n,a");
}

// Three shots of club 1 are enough for an ellipse, two of club 7 are not.
TEST_F(ShotPresentationTest, ClubsWithThreeListedShotsGetAnEllipse) {
  Shared::FeatureFlags::SetDistanceRangeMapEllipse(true);
  TrainingModeShotRecords records = {Record("d1", 1, 200, -3), Record("i1", 7, 120, 1), Record("d2", 1, 210, 2),
                                     Record("i2", 7, 130, 0),  Record("d3", 1, 190, 5)};
  for (const auto& r : records) simulations->SetSimulation(*r->clientShotKey, Flight(1.0f));
  engine::LogCapture capture;
  shots->ApplyHostList(records);
  ASSERT_EQ(presentation->ClubTypeIdEllipses().size(), 1u);
  EXPECT_EQ(presentation->ClubTypeIdEllipses()[0].first, 1);
  EXPECT_NE(presentation->ClubTypeIdEllipse(1), nullptr);
  EXPECT_EQ(presentation->ClubTypeIdEllipse(7), nullptr);
  const auto& e = *presentation->ClubTypeIdEllipse(1);
  EXPECT_GT(e.a, 0.0);
  // The centre follows the recorded distances of 200, 210 and 190 m, not the flights, which end at
  // 10 m. Here y is the downrange axis.
  EXPECT_NEAR(e.center.y, 200.0, 15.0);  // the rest points lie ~200 m along +z
  EXPECT_TRUE(capture.Contains("Refresh shot club ids. Count = 1"));
  // Only marker shots count: the two newest are d1 and i1, one for each club, so no club has three
  // left.
  presentation->Native_OnShotMarkerLimitUpdated(2);
  EXPECT_TRUE(presentation->ClubTypeIdEllipses().empty());
}

// The line comes from the flight, and an edit replaces the record only. Comparing pointers shows
// that the line was kept, not rebuilt with equal values.
TEST_F(ShotPresentationTest, EditKeepsTheCachedLine) {
  HostList({"a"});
  const auto before = presentation->GetShotLine(shots->Item("a"));
  std::vector<std::string> edited;
  presentation->OnShotEdited.Add([&](const TrainingModeShotRef& s) { edited.push_back(s->ClientShotKey()); });
  shots->EditShot(Record("a", 9, 50));
  EXPECT_EQ(presentation->GetShotLine(shots->Item("a")), before);
  EXPECT_EQ(edited, std::vector<std::string>{"a"});
}

TEST_F(ShotPresentationTest, ResumingKeepsTheDiskCacheAndAFreshStartClearsIt) {
  HostList({"a"});
  ASSERT_TRUE(fs::exists(dataRoot / "ShotLineCache" / "a.json"));
  engine::Object::DestroyImmediate(object);
  // The resuming pass must come first, because the other one deletes the file. The flag is set
  // before AddComponent, during which the cache is kept or cleared.
  for (bool resuming : {true, false}) {
    SCOPED_TRACE(resuming);
    TrainingModeNativeInterface::IsResuming = resuming;
    GameObject* go = GameObject::Create("Shots");
    auto* fresh = go->AddComponent<ShotPresentationManager>();  // adds the siblings it needs
    ASSERT_NE(go->GetComponent<TrainingModeShotLineCache>(), nullptr);
    ASSERT_NE(go->GetComponent<ShotDataManager>(), nullptr);
    EXPECT_EQ(fs::exists(dataRoot / "ShotLineCache" / "a.json"), resuming);
    // This new cache was never given a flight for a, so a line found here was read from disk.
    EXPECT_EQ(go->GetComponent<TrainingModeShotLineCache>()->GetShotLine("a") != nullptr, resuming);
    EXPECT_EQ(ShotPresentationManager::Instance(), fresh);
    engine::Object::DestroyImmediate(go);
  }
}

// The presentation and its siblings go in any order, a raise may be running, and the host's
// events go on after the scene: nothing reaches a destroyed component.
TEST_F(ShotPresentationTest, DestroyedComponentsAreNeverReached) {
  HostList({"b", "a"});
  // A copy of the shared reference, not a reference into the list, so it stays valid when the list
  // is emptied.
  const TrainingModeShotRef held = presentation->ShotLineShots().front();
  engine::Object::DestroyImmediate(shots);  // the sibling first
  // Without the data manager there is no newest shot to fall back on, so the key is taken as it
  // is.
  TrainingModeNativeInterface::OnShotSelected.Raise("a");
  EXPECT_EQ(presentation->SelectedShot(), "a");
  EXPECT_TRUE(presentation->ShotLineShots().empty());
  engine::Object::DestroyImmediate(object);
  EXPECT_EQ(ShotPresentationManager::Instance(), nullptr);
  TrainingModeNativeInterface::OnShotSelected.Raise("b");
  TrainingModeNativeInterface::OnShotTrailLimitUpdated.Raise(3);
  EXPECT_EQ(held->ClientShotKey(), "b");  // a reader's shot outlives the presentation

  // Destroyed from inside its own event, with host messages still queued behind.
  GameObject* go = GameObject::Create("Shots");
  auto* p = go->AddComponent<ShotPresentationManager>();
  p->Initialize(nullptr);
  // The handler destroys the object that is raising the event, so the presentation must not touch
  // its members once this raise returns.
  p->OnShotsUpdated.Add([go] { engine::Object::DestroyImmediate(go); });
  TrainingModeNativeInterface::OnShotTrailLimitUpdated.Raise(2);
  TrainingModeNativeInterface::OnShotTrailLimitUpdated.Raise(1);
  // Nothing else here destroys the object, so a null instance also shows that the handler ran.
  EXPECT_EQ(ShotPresentationManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Talvik::Test
