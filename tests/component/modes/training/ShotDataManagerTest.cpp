/*
 * Checks single shots, the lines drawn from them, and the store that merges live shots with the
 * lists sent by the host. The shot tests build shots from small launch records and read back aim,
 * rest position and change events. The store tests put cache and store on one object, call
 * Initialize, and then add shots directly or raise the static host events. Those events are reset
 * around each store test, because a store subscribes to them in Initialize.
 */
#include "src/modes/training/ShotDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/Log.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/modes/training/TrainingModeShotLine.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::ShotDataManager;
using GameModes::Training::ShotSimulationCache;
using GameModes::Training::StartTrainingModeCommands;
using GameModes::Training::TrainingModeNativeInterface;
using GameModes::Training::TrainingModeShot;
using GameModes::Training::TrainingModeShotLine;
using GameModes::Training::TrainingModeShotRecords;
using GameModes::Training::TrainingModeShotRef;

using Record = std::shared_ptr<Shared::FullLaunchDataDTO>;

// A launch record with results: target-line angle, total distance and deviation.
Record WithResults(const std::string& key, float angle, float distance = 0.0f, float deviation = 0.0f) {
  auto r = std::make_shared<Shared::FullLaunchDataDTO>();
  r->clientShotKey = key;
  r->unityShotDataDTO.emplace();
  r->unityShotDataDTO->targetLineAngle = angle;
  r->unityShotDataDTO->totalDistance = distance;
  r->unityShotDataDTO->totalDeviationAngle = deviation;
  return r;
}
// A record with a key but no results, the counterpart to WithResults.
Record Bare(const std::string& key) {
  auto r = std::make_shared<Shared::FullLaunchDataDTO>();
  r->clientShotKey = key;
  return r;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TrainingModeShotTest : public SimTest {};

TEST_F(TrainingModeShotTest, AimFollowsTheTargetLineUnlessOverridden) {
  // The angle turns about the vertical axis from +z, with positive angles towards +x.
  const struct {
    float angle;
    Vector3 forward;
  } cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {-90, {-1, 0, 0}}};
  for (const auto& c : cases) ExpectNear(TrainingModeShot(WithResults("k", c.angle), Vector3()).ShotForward(), c.forward);
  // The override wins over the 90 degree angle and is returned as given: its length of 2 is not
  // normalised.
  ExpectNear(TrainingModeShot(WithResults("k", 90), Vector3(), Vector3(0, 0, 2)).ShotForward(), Vector3(0, 0, 2));
}

TEST_F(TrainingModeShotTest, RestPositionTurnsByTheDeviationAndSitsOnTheGroundOnce) {
  // 100 m turned by 90 degrees from +z ends at x = 100, with the start's height of 3 still to be
  // replaced by the ground's.
  TrainingModeShot floating(WithResults("k", 0, 100, 90), Vector3(0, 3, 0));
  ExpectNear(floating.StopPosition(), Vector3(100, 3, 0));  // no ground yet: keeps the start's height
  FlatGround("Fairway");
  // The first read fixed the position, so ground that appears later does not change it.
  ExpectNear(floating.StopPosition(), Vector3(100, 3, 0));  // cached
  // Same data, but first read with the ground in place, so the height comes from the ground at 0
  // instead of the start at 3.
  TrainingModeShot grounded(WithResults("k", 0, 100, 90), Vector3(0, 3, 0));
  ExpectNear(grounded.StopPosition(), Vector3(100, 0, 0));
  floating.Update(WithResults("k", 0, 100, 90));
  ExpectNear(floating.StopPosition(), Vector3(100, 0, 0));  // an update samples again
}

TEST_F(TrainingModeShotTest, RecordWithoutResultsAimsAheadAndRestsAtItsStart) {
  // Created before the shot, because the missing results are reported in its constructor.
  engine::LogCapture log;
  TrainingModeShot shot(Bare("k"), Vector3(5, 2, 5));
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
  ExpectNear(shot.ShotForward(), Vector3(0, 0, 1));
  ExpectNear(shot.StopPosition(), Vector3(5, 2, 5));
  // A null record is accepted and gives an empty key.
  TrainingModeShot none(nullptr, Vector3());
  EXPECT_EQ(none.ClientShotKey(), "");
}

TEST_F(TrainingModeShotTest, UpdatesNeverDropResultsAndReportOldAndNew) {
  TrainingModeShot shot(WithResults("k", 0), Vector3());
  std::vector<std::pair<float, float>> seen;
  // Reads the results on both sides without a check, which holds only because an update without
  // results raises no event.
  shot.OnShotDataUpdated.Add([&](const TrainingModeShot::DataUpdatedArgs& a) {
    seen.emplace_back(a.OldValue()->unityShotDataDTO->targetLineAngle, a.NewValue()->unityShotDataDTO->targetLineAngle);
  });
  // A record without results must not wipe the ones already held; it is ignored and no event
  // follows.
  shot.Update(Bare("k"));
  EXPECT_TRUE(shot.Data().unityShotDataDTO);
  EXPECT_TRUE(seen.empty());
  shot.Edit(WithResults("k", 90));
  ExpectNear(shot.ShotForward(), Vector3(1, 0, 0));
  EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{0.0f, 90.0f}}));
}

TEST_F(TrainingModeShotTest, ShotsWithOneKeyAreEqualAndHashAlike) {
  // a and b share a key but differ in angle and start, so only the key can make them equal.
  TrainingModeShot a(WithResults("k", 0), Vector3()), b(WithResults("k", 45), Vector3(1, 0, 0)), c(Bare("j"), Vector3());
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a == c);
  // The order follows the key as well: "k" sorts after "j".
  EXPECT_GT(a.CompareTo(c), 0);
}

TEST_F(TrainingModeShotTest, LineTakesTheSnapshotsAndTheClubColour) {
  auto record = WithResults("k", 0);
  record->clubTypeId = 999;  // no club: the grey of club 0
  TrainingModeShot shot(record, Vector3());
  engine::LogCapture log;
  // A shot without a simulation still gets a line, with its colour but no points, and a log entry
  // says why.
  auto empty = TrainingModeShotLine::Create(shot);
  EXPECT_TRUE(empty->Points.empty());
  EXPECT_EQ(empty->ColorHex(), "C3C3C3FF");
  EXPECT_TRUE(log.Contains("Creating training mode shot line with null simulation."));
  auto sim = std::make_shared<SimulationResult>();
  // One point per snapshot is expected; the first keeps its default position.
  sim->Snapshots.resize(2);
  sim->Snapshots[1].Position = Vector3(1, 2, 3);
  shot.Simulation = sim;
  auto line = TrainingModeShotLine::Create(shot);
  ASSERT_EQ(line->Points.size(), 2u);
  ExpectNear(line->Points[1], Vector3(1, 2, 3));
}

TEST_F(TrainingModeShotTest, ColourTextReadsAndWritesRgba) {
  TrainingModeShotLine line({}, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(line.ColorHex(), "FF0000FF");
  // Six digits leave out the alpha, which then becomes FF.
  line.SetColorHex("00FF00");
  EXPECT_EQ(line.ColorHex(), "00FF00FF");
  // Text of the wrong form, length or digits leaves the last good colour in place.
  for (const char* bad : {"red", "12345", "", "GG0000"}) {
    line.SetColorHex(bad);
    EXPECT_EQ(line.ColorHex(), "00FF00FF") << bad;
  }
}

// The range's shared object: simulation cache and store on one object.
class ShotDataManagerTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    TrainingModeNativeInterface::ResetStatics();
    auto* go = engine::GameObject::Create("Shots");
    cache = go->AddComponent<ShotSimulationCache>();
    store = go->AddComponent<ShotDataManager>();
    // Subscribed before a test calls Initialize, so that an update raised from within it is
    // counted too.
    store->OnShotsUpdated.Add([this] { ++updates; });
    store->OnShotAdded.Add([this](const TrainingModeShotRef& s) { added.push_back(s->ClientShotKey()); });
    store->OnShotEdited.Add([this](const TrainingModeShotRef& s) { edited.push_back(s->ClientShotKey()); });
  }
  void TearDown() override {
    TrainingModeNativeInterface::ResetStatics();
    SimTest::TearDown();
  }

  // Joins the keys in list order; with one-letter keys the whole order reads as a single string
  // such as "BA".
  std::string Order() const {
    std::string keys;
    for (const auto& s : store->Shots()) keys += s->ClientShotKey();
    return keys;
  }
  static void HostList(const TrainingModeShotRecords& records) {
    // Goes through the static event and not the store itself, so a list arrives only while the
    // store is subscribed.
    TrainingModeNativeInterface::OnTrainingModeShotsUpdated.Raise(records);
  }

  ShotSimulationCache* cache = nullptr;
  ShotDataManager* store = nullptr;
  int updates = 0;
  std::vector<std::string> added, edited;
};

TEST_F(ShotDataManagerTest, LiveShotsComeFirstAndHostListsKeepKnownPlaces) {
  // The position given here becomes the start of the shots added afterwards.
  store->Initialize(nullptr, Vector3(1, 0, 1));
  auto simA = std::make_shared<SimulationResult>();
  store->AddTrainingModeShot(WithResults("A", 0), simA);
  store->AddTrainingModeShot(WithResults("B", 0), nullptr);
  store->AddTrainingModeShot(WithResults("A", 30), nullptr);  // resent key: nothing
  // A was added first and B after it, so the newest stands in front.
  EXPECT_EQ(Order(), "BA");
  EXPECT_EQ(added, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(store->Item("A")->Simulation, simA);
  EXPECT_EQ(cache->GetSimulation("A"), simA);
  ExpectNear(store->Item("A")->StartPosition(), Vector3(1, 0, 1));

  TrainingModeShotRef b = store->Item("B");
  // The host puts C first, yet known shots keep their places and the unknown one goes behind them:
  // "BA" becomes "BAC".
  HostList({WithResults("C", 0), WithResults("B", 90), WithResults("A", 0)});
  EXPECT_EQ(Order(), "BAC");
  EXPECT_EQ(store->Item("B"), b);  // updated in place
  ExpectNear(b->ShotForward(), Vector3(1, 0, 0));
  // Adding live shots raised only the added event; the host list is the first to count as an
  // update.
  EXPECT_EQ(updates, 1);

  // The list is complete, not a change set: shots it leaves out are removed, and an empty list
  // removes the rest.
  HostList({WithResults("A", 0)});
  EXPECT_EQ(Order(), "A");
  EXPECT_EQ(store->Item("B"), nullptr);
  HostList({});
  EXPECT_EQ(Order(), "");
  EXPECT_EQ(updates, 3);
  // The record carries no simulation, and the earlier shot object was dropped with the empty list.
  // The simulation is found again by key in the cache, which keeps it when a shot leaves the list.
  HostList({WithResults("A", 0)});  // back from the list: its simulation comes back too
  EXPECT_EQ(store->Item("A")->Simulation, simA);
}

TEST_F(ShotDataManagerTest, ListHeldWhileLoadingIsAppliedByInitialize) {
  StartTrainingModeCommands commands;
  commands.RegisterForEvents();
  HostList({WithResults("B", 0), WithResults("A", 0)});
  // Ending the subscription keeps what was received, so the list can still be handed over.
  commands.UnregisterForEvents();
  EXPECT_EQ(Order(), "");  // not subscribed yet
  // Applies the held list as if it had just arrived, which counts as exactly one update.
  store->Initialize(&commands, Vector3());
  EXPECT_EQ(Order(), "BA");
  EXPECT_EQ(updates, 1);
}

TEST_F(ShotDataManagerTest, KeylessRecordsAreSkippedAndEditsNeedAKnownKey) {
  store->Initialize(nullptr, Vector3());
  engine::LogCapture log;
  store->AddTrainingModeShot(std::make_shared<Shared::FullLaunchDataDTO>(), nullptr);
  // One good record, one without a key and one null: only the first is kept. The two skipped here
  // and the live one before them make three warnings.
  HostList({WithResults("A", 0), std::make_shared<Shared::FullLaunchDataDTO>(), nullptr});
  EXPECT_EQ(Order(), "A");
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 3u);
  log.Clear();
  // An edit never creates a shot: an unknown key is logged and raises no edited event, so the list
  // of edits below holds only "A".
  TrainingModeNativeInterface::OnEditShot.Raise(WithResults("Z", 0));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Cannot edit shot. No matching shot."}));
  TrainingModeNativeInterface::OnEditShot.Raise(Bare("A"));  // no results: kept, event still raised
  EXPECT_TRUE(store->Item("A")->Data().unityShotDataDTO);
  EXPECT_EQ(edited, (std::vector<std::string>{"A"}));
}

TEST_F(ShotDataManagerTest, DestroyedStoreLeavesTheHostEvents) {
  store->Initialize(nullptr, Vector3());
  // Keeps a share of the shot beyond the life of the store.
  TrainingModeShotRef held;
  store->AddTrainingModeShot(WithResults("A", 0), nullptr);
  held = store->Item("A");
  // Destroys at once and not at the end of a frame, so the listener checks can follow directly.
  engine::Object::DestroyImmediate(store->gameObject());
  EXPECT_FALSE(TrainingModeNativeInterface::OnTrainingModeShotsUpdated.HasListeners());
  EXPECT_FALSE(TrainingModeNativeInterface::OnEditShot.HasListeners());
  // Raised with no store left: a handler still registered would run on a destroyed object.
  HostList({WithResults("A", 0)});
  EXPECT_EQ(held->ClientShotKey(), "A");  // shared: outlives the store that made it
}

}  // namespace
}  // namespace Talvik::Test
