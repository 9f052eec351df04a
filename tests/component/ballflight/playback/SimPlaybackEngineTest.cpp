/*
 * Checks the playback of simulated shots: a ball is moved along a result's snapshots by elapsed
 * frame time, while start, end, progress and physics events are reported in a fixed order. Results
 * are built in memory, played, then advanced by frames of a chosen length. The ball's handler, the
 * engine's events and the event actions write to one shared journal, so comparing it with an
 * expected list checks order as well as content. The last tests run playbacks through a provider
 * that gives concurrent shots their own engines and drops them from its list when they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "src/ballflight/playback/SimPlaybackEngine.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::ShotSim::ISimPlaybackEventsHandler;
using Features::ShotSim::PhysicsEvent;
using Features::ShotSim::PhysicsEventType;
using Features::ShotSim::SimPlaybackEngine;
using Features::ShotSim::SimPlaybackEngineProvider;
using Features::ShotSim::SimulationResult;
using Features::ShotSim::SimulationSnapshot;

std::vector<std::string>& Journal() {
  // Lives for the whole process, so entries would carry over from one test to the next; both
  // fixtures clear it in SetUp.
  static std::vector<std::string> journal;
  return journal;
}

// Stands in for the ball's own components: notes every call in the shared journal.
class JournalHandler : public engine::Behaviour, public ISimPlaybackEventsHandler {
 public:
  // Tells balls apart when several play at once; the provider tests set it to "1" or "2".
  std::string label = "h";
  void OnSimPlaybackStart(const SimulationResult&) override { Journal().push_back(label + ":start"); }
  void OnSimPlaybackEnd(const SimulationResult&) override { Journal().push_back(label + ":end"); }
  // Notes the event before looking at its type, so an event of an unknown type shows up here too.
  void OnSimPlaybackPhysicsEvent(const SimulationResult&, PhysicsEvent e) override {
    Journal().push_back(label + ":" + Name(e));
  }
  // Events are told apart by their impact speed: snapshot x 10 + order within it.
  static std::string Name(const PhysicsEvent& e) { return std::to_string(static_cast<int>(e.ImpactSpeed)); }
};

// Times in eighths of a second so the frame clock adds up exactly.
std::shared_ptr<SimulationResult> MakeResult(const std::vector<float>& times) {
  auto sim = std::make_shared<SimulationResult>();
  for (std::size_t i = 0; i < times.size(); ++i) {
    SimulationSnapshot s;
    s.ParentSim = sim.get();
    s.Time = times[i];
    // x equals the snapshot's index, so a position reads as a place in the list: x 1.5 is halfway
    // between snapshots 1 and 2.
    s.Position = Vector3(static_cast<float>(i), 0.0f, 0.0f);
    sim->Snapshots.push_back(s);
  }
  // back() must not be called on an empty list, hence the 0. Both Duration fields get the same
  // value, so the outcome does not depend on which one is read.
  sim->Duration = times.empty() ? 0.0f : times.back();
  sim->Metrics->Duration = sim->Duration;
  return sim;
}

// Two events per snapshot: a collision, then a trigger entry whose action notes itself.
void AddEvents(SimulationResult& sim) {
  // Works on snapshots already in the result, so call it after MakeResult. Snapshot 3 gets a
  // collision named 30 and a trigger named 31.
  for (std::size_t i = 0; i < sim.Snapshots.size(); ++i) {
    PhysicsEvent collision;
    collision.EventType = PhysicsEventType::Collision;
    collision.ImpactSpeed = static_cast<float>(i * 10);
    PhysicsEvent trigger;
    trigger.EventType = PhysicsEventType::TriggerEnter;
    trigger.ImpactSpeed = static_cast<float>(i * 10 + 1);
    const std::string name = JournalHandler::Name(trigger);
    // The name is captured by value because the action runs during playback, long after this
    // loop's locals are gone.
    trigger.Action = [name](engine::Transform*) { Journal().push_back("a:" + name); };
    sim.Snapshots[i].PhysicsEvents = {collision, trigger};
  }
}

// The ball and the engine sit on separate objects. Play receives only the ball's transform, so
// entries from the handler also show that the engine reaches it through the ball.
class SimPlaybackTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Journal().clear();
    ball = GameObject::Create("Ball");
    handler = ball->AddComponent<JournalHandler>();
    engineObject = GameObject::Create("Playback");
    playback = engineObject->AddComponent<SimPlaybackEngine>();
  }

  // Left out of SetUp so that a test can choose to see only the handler's and actions' entries.
  // Positions are cut to whole numbers, which name the snapshot reported. Progress goes to its own
  // list to keep the journal free of a value per frame.
  void Listen(SimPlaybackEngine& p) {
    p.OnPlaybackUpdated.Add([](const SimulationSnapshot& s) {
      Journal().push_back("updated:" + std::to_string(static_cast<int>(s.Position.x)));
    });
    p.OnPlaybackStopped.Add([](const SimulationSnapshot& s) {
      Journal().push_back("stopped:" + std::to_string(static_cast<int>(s.Position.x)));
    });
    p.OnPlaybackCollisionEnter.Add([](const PhysicsEvent& e) { Journal().push_back("c:" + JournalHandler::Name(e)); });
    p.OnPlaybackTriggerEnter.Add([](const PhysicsEvent& e) { Journal().push_back("t:" + JournalHandler::Name(e)); });
    p.OnPlaybackUpdatedPercent.Add([this](float v) { percents.push_back(v); });
  }

  GameObject* ball = nullptr;
  JournalHandler* handler = nullptr;
  GameObject* engineObject = nullptr;
  SimPlaybackEngine* playback = nullptr;
  std::vector<float> percents;
};

TEST_F(SimPlaybackTest, BallIsPlacedBetweenTheSnapshotsAroundTheElapsedTime) {
  auto sim = MakeResult({0.0f, 0.25f, 0.5f, 0.75f});
  sim->Snapshots[1].Rotation = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
  playback->Play(sim, ball->transform(), nullptr);
  EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0));
  // 0.125 s is half of the first 0.25 s interval, so x is 0.5 and the turn is 45 of 90 degrees.
  Frames(1, 0.125f);
  EXPECT_NEAR(ball->transform()->position().x, 0.5f, 1e-6f);
  EXPECT_NEAR(ball->transform()->eulerAngles().y, 45.0f, 1e-3f);
  // Elapsed time is now 0.375 s, halfway from snapshot 1 to 2. The index and CurrentTime describe
  // the lower snapshot, so CurrentTime is 0.25 and not 0.375.
  Frames(1, 0.25f);
  EXPECT_NEAR(ball->transform()->position().x, 1.5f, 1e-6f);
  EXPECT_EQ(playback->CurrentSnapshotIndex(), 1);
  EXPECT_FLOAT_EQ(playback->CurrentTime(), 0.25f);
}

TEST_F(SimPlaybackTest, EqualSnapshotTimesGiveTheLaterPoseNeverNaN) {
  // Snapshots 0 and 1 share time 0, an interval of zero length; a plain division by it could yield
  // NaN. The ball must stand at x 1, the later of the two.
  auto sim = MakeResult({0.0f, 0.0f, 1.0f});
  playback->Play(sim, ball->transform(), nullptr);
  Frames(1, 0.125f);
  const Vector3 p = ball->transform()->position();
  EXPECT_FALSE(std::isnan(p.x));
  EXPECT_EQ(p, Vector3(1, 0, 0));
  EXPECT_TRUE(playback->IsPlaying());
}

TEST_F(SimPlaybackTest, SingleSnapshotEndsInTheFirstFrameWithFullProgress) {
  // The duration is 0, so progress cannot come from dividing by it; the one value raised must
  // still be 1.
  auto sim = MakeResult({0.0f});
  Listen(*playback);
  int completed = 0;
  playback->Play(sim, ball->transform(), [&] { ++completed; });
  Frames(1, 0.125f);
  EXPECT_FALSE(playback->IsPlaying());
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(percents.size(), 1u);
  EXPECT_EQ(percents[0], 1.0f);
}

TEST_F(SimPlaybackTest, PassedSnapshotsDeliverTheirEventsInOrderAfterOneUpdate) {
  auto sim = MakeResult({0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.125f});
  AddEvents(*sim);
  Listen(*playback);
  playback->Play(sim, ball->transform(), nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"h:start"}));
  Frames(1, 0.25f);  // t 0.25: lower snapshot 2, so snapshots 0 to 2
  Journal().clear();
  Frames(1, 0.625f);  // t 0.875: snapshots 3 to 7 at once
  std::vector<std::string> expected{"updated:7"};
  // For each snapshot passed, the handler hears the collision before the engine's event does. For
  // the trigger the order is handler, action, engine event, so snapshot 3 gives h:30, c:30, h:31,
  // a:31, t:31.
  for (int s = 3; s <= 7; ++s) {
    const std::string c = std::to_string(s * 10), t = std::to_string(s * 10 + 1);
    for (const std::string& e : {"h:" + c, "c:" + c, "h:" + t, "a:" + t, "t:" + t}) expected.push_back(e);
  }
  EXPECT_EQ(Journal(), expected);
  EXPECT_NEAR(ball->transform()->position().x, 7.0f, 1e-6f);
}

TEST_F(SimPlaybackTest, FirstFrameDeliversSnapshotsSharingTimeZero) {
  auto sim = MakeResult({0.0f, 0.0f, 0.5f, 1.0f});
  AddEvents(*sim);
  Listen(*playback);
  playback->Play(sim, ball->transform(), nullptr);
  // Drops the start entry only: Play itself delivers no physics events, so those of snapshots 0
  // and 1 wait for the first frame.
  Journal().clear();
  Frames(1, 0.125f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"updated:1", "h:0", "c:0", "h:1", "a:1", "t:1", "h:10", "c:10",
                                                  "h:11", "a:11", "t:11"}));
}

TEST_F(SimPlaybackTest, ReachingTheLastSnapshotEndsOnceAndLaterFramesDoNothing) {
  auto sim = MakeResult({0.0f, 0.25f, 0.5f, 0.75f});
  AddEvents(*sim);
  Listen(*playback);
  playback->Play(sim, ball->transform(), [] { Journal().push_back("complete"); });
  Frames(1, 0.25f);
  Journal().clear();
  // Elapsed time would be 1.25 s, past the 0.75 s end. The ball stops at the last snapshot, the
  // remaining events of snapshots 2 and 3 come first, and then the handler's end, the stopped
  // event and the completion callback follow.
  Frames(1, 1.0f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"updated:3", "h:20", "c:20", "h:21", "a:21", "t:21", "h:30", "c:30",
                                                  "h:31", "a:31", "t:31", "h:end", "stopped:3", "complete"}));
  EXPECT_EQ(ball->transform()->position(), Vector3(3, 0, 0));
  EXPECT_FALSE(playback->IsPlaying());
  ASSERT_EQ(percents.size(), 2u);
  EXPECT_FLOAT_EQ(percents[0], 0.25f / 0.75f);
  EXPECT_EQ(percents[1], 1.0f);
  Journal().clear();
  // Moves the ball away from the end position, so a later write by the finished playback would be
  // noticed.
  ball->transform()->SetPositionAndRotation(Vector3(9, 9, 9), engine::Quaternion::identity());
  Frames(3, 0.25f);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(percents.size(), 2u);
  EXPECT_EQ(ball->transform()->position(), Vector3(9, 9, 9));
}

TEST_F(SimPlaybackTest, ProgressIsRaisedEveryFrameAndNeverPassesOne) {
  auto sim = MakeResult({0.0f, 1.0f, 2.0f});
  Listen(*playback);
  playback->Play(sim, ball->transform(), nullptr);
  // 20 frames make 2.5 s, but the 2 s result ends in frame 16 (16 x 0.125), so the last four raise
  // nothing.
  Frames(20, 0.125f);
  ASSERT_EQ(percents.size(), 16u);  // ends in the frame that reaches t 2
  for (float v : percents) EXPECT_LE(v, 1.0f);
  EXPECT_EQ(percents.back(), 1.0f);
}

TEST_F(SimPlaybackTest, StopEndsOnceWithoutTheUnreachedEventsAndIdleStopDoesNothing) {
  auto sim = MakeResult({0.0f, 0.25f, 0.5f, 0.75f});
  AddEvents(*sim);
  int completed = 0;
  // Nothing has been played yet, so this must neither notify the handler nor fail.
  playback->Stop();
  EXPECT_TRUE(Journal().empty());
  playback->Play(sim, ball->transform(), [&] { ++completed; });
  Frames(1, 0.125f);
  Journal().clear();
  // Stopping early still runs the completion callback, but only once for the two calls. The ball
  // stays at x 0.5, without jumping to the final snapshot.
  playback->Stop();
  playback->Stop();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"h:end"}));
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(ball->transform()->position().x, 0.5f, 1e-6f);
  Frames(5, 0.25f);
  EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(SimPlaybackTest, EmptyResultDoesNothing) {
  Listen(*playback);
  int completed = 0;
  ball->transform()->SetPositionAndRotation(Vector3(4, 5, 6), engine::Quaternion::identity());
  // A null result and one with no snapshots are treated alike: no start, no progress, no
  // completion, and the ball is not moved.
  playback->Play(nullptr, ball->transform(), [&] { ++completed; });
  playback->Play(MakeResult({}), ball->transform(), [&] { ++completed; });
  Frames(3);
  EXPECT_FALSE(playback->IsPlaying());
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(percents.empty());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(ball->transform()->position(), Vector3(4, 5, 6));
}

TEST_F(SimPlaybackTest, DestroyedBallLogsOncePerPlaybackAndNeverEnds) {
  auto sim = MakeResult({0.0f, 0.25f});
  Listen(*playback);
  int completed = 0;
  auto nullLines = [](const engine::LogCapture& log) {
    int n = 0;
    // The comparison adds 1 for an exact match and 0 otherwise, so unrelated log lines do not
    // count.
    for (const auto& line : log.Texts(engine::LogType::Info)) n += line == "_ball is null";
    return n;
  };
  playback->Play(sim, ball->transform(), [&] { ++completed; });
  engine::Object::Destroy(ball);
  Frames(1);
  {
    engine::LogCapture log;
    // 0.75 s is well past the 0.25 s duration, yet without a ball the playback does not end by
    // itself. Only Stop completes it.
    Frames(3, 0.25f);
    EXPECT_EQ(nullLines(log), 1);
  }
  EXPECT_TRUE(playback->IsPlaying());
  EXPECT_EQ(completed, 0);
  playback->Stop();
  EXPECT_EQ(completed, 1);
  // A new playback without its ball says so again, once.
  engine::LogCapture log;
  playback->Play(sim, nullptr, [&] { ++completed; });
  Frames(3, 0.25f);
  EXPECT_EQ(nullLines(log), 1);
}

TEST_F(SimPlaybackTest, EventOfAGoneColliderIsSkippedAndTheOthersDelivered) {
  auto sim = MakeResult({0.0f, 0.25f, 0.5f, 0.75f});
  GameObject* wall = GameObject::Create("Wall");
  auto* collider = wall->AddComponent<engine::BoxCollider>();
  PhysicsEvent gone;
  gone.OtherCollider = collider;
  gone.ImpactSpeed = 5;
  gone.Action = [](engine::Transform*) { Journal().push_back("a:5"); };
  PhysicsEvent kept;
  kept.ImpactSpeed = 6;
  sim->Snapshots[1].PhysicsEvents = {gone, kept};
  Listen(*playback);
  playback->Play(sim, ball->transform(), nullptr);
  // Destroyed after Play but before snapshot 1 is reached, so the check for a living collider has
  // to happen at delivery. The handler, the engine event and the action are all skipped for it.
  engine::Object::Destroy(wall);
  Frames(1);
  Journal().clear();
  Frames(1, 0.25f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"updated:1", "h:6", "c:6"}));
}

TEST_F(SimPlaybackTest, UnknownEventTypeIsLoggedAndTheRestDelivered) {
  auto sim = MakeResult({0.0f, 0.25f, 0.5f, 0.75f});
  PhysicsEvent odd;
  // A value that matches neither type used by these tests. The handler still hears it as h:5, but
  // no collision or trigger event is raised, and the next event arrives normally.
  odd.EventType = static_cast<PhysicsEventType>(7);
  odd.ImpactSpeed = 5;
  PhysicsEvent kept;
  kept.ImpactSpeed = 6;
  sim->Snapshots[1].PhysicsEvents = {odd, kept};
  Listen(*playback);
  playback->Play(sim, ball->transform(), nullptr);
  Frames(1);
  Journal().clear();
  engine::LogCapture log;
  Frames(1, 0.25f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"updated:1", "h:5", "h:6", "c:6"}));
  EXPECT_TRUE(log.Contains("Unrecognized physics event found during playback: 7"));
}

class PlaybackProviderTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Journal().clear();
    provider = GameObject::Create("Playbacks")->AddComponent<SimPlaybackEngineProvider>();
    // Notes only that a change was raised, not which playback it carried.
    provider->OnCurrentPlaybackChanged.Add([](SimPlaybackEngine*) { Journal().push_back("current"); });
  }

  engine::Transform* NewBall(const std::string& label) {
    GameObject* ball = GameObject::Create("Ball " + label);
    ball->AddComponent<JournalHandler>()->label = label;
    return ball->transform();
  }

  SimPlaybackEngineProvider* provider = nullptr;
};

TEST_F(PlaybackProviderTest, ConcurrentPlaybacksEndInTheirOwnTimeAndLeaveTheList) {
  auto longShot = MakeResult({0.0f, 0.5f, 1.0f});
  auto shortShot = MakeResult({0.0f, 0.25f});
  engine::Transform* first = NewBall("1");
  engine::Transform* second = NewBall("2");
  std::vector<SimPlaybackEngine*> completedEngines;
  auto complete = [&](SimPlaybackEngine* p) {
    completedEngines.push_back(p);
    Journal().push_back("done");
  };
  SimPlaybackEngine* a = provider->PlayOneShot(longShot, first, nullptr, complete);
  // Weak handles tell whether the engine still exists; the raw pointers a and b cannot show that
  // once it is destroyed.
  engine::Ref<SimPlaybackEngine> aRef(a);
  Frames(1, 0.125f);
  std::vector<float> progressOfB;
  SimPlaybackEngine* b = provider->PlayOneShot(
      shortShot, second, [](SimPlaybackEngine*) { Journal().push_back("started"); }, complete,
      [&](float v) { progressOfB.push_back(v); });
  engine::Ref<SimPlaybackEngine> bRef(b);
  EXPECT_EQ(provider->CurrentPlayback(), b);
  EXPECT_EQ(provider->ActivePlaybacks(), (std::vector<SimPlaybackEngine*>{a, b}));
  EXPECT_NE(a->gameObject(), b->gameObject());

  Journal().clear();
  // b reaches its 0.25 s end on the second frame, giving progress 0.5 and 1, while a is only at
  // 0.375 s of its 1 s.
  Frames(2, 0.125f);  // the short shot ends first
  EXPECT_EQ(Journal(), (std::vector<std::string>{"2:end", "done"}));
  EXPECT_EQ(progressOfB, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FALSE(bRef);  // its object is gone at the end of that frame
  EXPECT_EQ(provider->CurrentPlayback(), nullptr);  // read through a weak handle: b is gone
  EXPECT_TRUE(provider->AreAnyPlaybacksActive());
  EXPECT_EQ(provider->ActivePlaybacks(), (std::vector<SimPlaybackEngine*>{a}));
  EXPECT_NEAR(second->position().x, 1.0f, 1e-6f);

  Journal().clear();
  // Five more frames take a from 0.375 s to exactly 1 s.
  Frames(5, 0.125f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"1:end", "done"}));  // cleared without a change event
  EXPECT_FALSE(provider->AreAnyPlaybacksActive());
  EXPECT_EQ(provider->CurrentPlayback(), nullptr);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(completedEngines.size(), 2u);
  EXPECT_TRUE(second->gameObject()->IsAlive());  // balls are left to their owners
}

TEST_F(PlaybackProviderTest, CurrentPlaybackFollowsEachNewShot) {
  auto sim = MakeResult({0.0f, 1.0f});
  SimPlaybackEngine* a = provider->PlayOneShot(sim, NewBall("1"));
  EXPECT_EQ(provider->CurrentPlayback(), a);
  SimPlaybackEngine* b = provider->PlayOneShot(sim, NewBall("2"));
  EXPECT_EQ(provider->CurrentPlayback(), b);
  // The handler's start comes before the change event, for the first shot and for one that
  // replaces a current playback.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"1:start", "current", "2:start", "current"}));
  // Leaves the active list at once, without a frame having to run.
  b->Stop();
  EXPECT_EQ(provider->ActivePlaybacks(), (std::vector<SimPlaybackEngine*>{a}));
}

TEST_F(PlaybackProviderTest, ResultWithoutSnapshotsIsNotListed) {
  engine::LogCapture log;
  // Neither the start nor the change event is raised; the skipped shot leaves only a log line.
  provider->PlayOneShot(MakeResult({}), NewBall("1"));
  EXPECT_FALSE(provider->AreAnyPlaybacksActive());
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(log.Contains("Playback of a shot without snapshots skipped."));
}

}  // namespace
}  // namespace Talvik::Test
