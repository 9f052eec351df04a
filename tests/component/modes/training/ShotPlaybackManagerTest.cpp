/*
 * Checks how shots are listed and timed while they play back: PlayShot starts an engine on a ball,
 * the flight completes, a wait follows, and then the finished event fires and the shot leaves the
 * list. Time moves in quarter-second frames, so the frame number stamped on each logged event
 * measures the waits exactly. Engines and balls can disappear before the finish, and the log text
 * records which of them were still there.
 */
#include "src/modes/training/ShotPlaybackManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "tests/component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::ShotSim::SimPlaybackEngine;
using Features::ShotSim::SimPlaybackEngineProvider;
using Features::ShotSim::SimulationResult;
using Features::ShotSim::SimulationSnapshot;
using GameModes::Training::ShotPlayback;
using GameModes::Training::ShotPlaybackManager;
using GameModes::Training::TrainingModeShot;
using GameModes::Training::TrainingModeShotRef;

// A flight of `seconds`, one snapshot per quarter second.
std::shared_ptr<SimulationResult> Flight(float seconds) {
  auto sim = std::make_shared<SimulationResult>();
  // The small tolerance keeps the final snapshot in spite of float rounding. Flight(1) has five,
  // at 0, 0.25, 0.5, 0.75 and 1.
  for (float t = 0.0f; t <= seconds + 1e-4f; t += 0.25f) {
    SimulationSnapshot s;
    // A plain pointer back to the result, good as long as the returned shared_ptr or a copy of it
    // lives.
    s.ParentSim = sim.get();
    s.Time = t;
    s.Position = Vector3(0, 0, t * 10);
    sim->Snapshots.push_back(s);
  }
  sim->Duration = seconds;
  sim->Metrics->Duration = seconds;
  return sim;
}

// Each call makes a new object, so two shots from the same key match by key but not by pointer.
TrainingModeShotRef Shot(const std::string& key) {
  auto r = std::make_shared<Shared::FullLaunchDataDTO>();
  r->clientShotKey = key;
  r->unityShotDataDTO.emplace();
  return std::make_shared<TrainingModeShot>(r, Vector3());
}

// The range's shared object with the manager, the scene's playback provider and two balls;
// every event noted with the frame it came in.
class ShotPlaybackManagerTest : public ComponentTest {
 protected:
  static constexpr float kDt = 0.25f;
  void SetUp() override {
    ComponentTest::SetUp();
    GameObject::Create("Playbacks")->AddComponent<SimPlaybackEngineProvider>();
    manager = GameObject::Create("Shots")->AddComponent<ShotPlaybackManager>();
    for (auto*& ball : balls) ball = GameObject::Create("Ball")->transform();
    manager->OnPlaybackShotStarted.Add([this](const ShotPlayback&, const TrainingModeShotRef& s) {
      log.push_back(Stamp("started " + s->ClientShotKey()));
    });
    manager->OnPlaybackShotFinished.Add([this](const ShotPlayback& p, const TrainingModeShotRef& s) {
      // Engine and Ball are handles tested for life, not just for having been set: they read false
      // once the object behind them is destroyed.
      log.push_back(Stamp("finished " + s->ClientShotKey() + (p.Engine ? " engine" : " no-engine") +
                          (p.Ball ? " ball" : " no-ball")));
    });
  }
  std::string Stamp(const std::string& what) const { return what + " @" + std::to_string(engine::Time::frameCount()); }
  // Joins the keys in the manager's own order, newest first, so a followed by b reads "ba".
  std::string Keys() const {
    std::string keys;
    for (const auto& s : manager->Shots()) keys += s->ClientShotKey();
    return keys;
  }

  ShotPlaybackManager* manager = nullptr;
  engine::Transform* balls[2] = {};
  std::vector<std::string> log;
};

TEST_F(ShotPlaybackManagerTest, OverlappingShotsWaitAfterTheirOwnEndsInOrder) {
  manager->WaitAfterShotTime = 2.0f;
  auto first = Shot("a"), second = Shot("b");
  EXPECT_NE(manager->PlayShot(first, Flight(1.0f), balls[0]), nullptr);
  EXPECT_EQ(Keys(), "a");  // listed before PlayShot returned
  Frames(4, kDt);          // 1 s apart
  manager->PlayShot(second, Flight(1.0f), balls[1]);
  EXPECT_EQ(Keys(), "ba");
  EXPECT_TRUE(manager->IsPlayingBackShots());
  // The second flight needs 4 frames and its wait of 2 s another 8, so 20 leave room for both
  // shots to finish.
  Frames(20, kDt);
  EXPECT_FALSE(manager->IsPlayingBackShots());
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].rfind("started a", 0), 0u);
  EXPECT_EQ(log[1].rfind("started b", 0), 0u);
  // The provider removed each engine at the end of its completion frame; the balls stay.
  EXPECT_EQ(log[2].rfind("finished a no-engine ball", 0), 0u);
  EXPECT_EQ(log[3].rfind("finished b no-engine ball", 0), 0u);
  const auto frameOf = [](const std::string& s) { return std::stoi(s.substr(s.find('@') + 1)); };
  // Each wait counts from its own shot's end. A wait shared between them would bring the two
  // finishes closer together or further apart.
  EXPECT_EQ(frameOf(log[3]) - frameOf(log[2]), 4);  // their ends were 1 s apart
}

TEST_F(ShotPlaybackManagerTest, NoWaitStillFinishesOnALaterFrame) {
  manager->PlayShot(Shot("a"), Flight(0.5f), balls[0]);
  // Stays at -1 if the engine never reports its end, which the ASSERT_GE below would catch.
  int completionFrame = -1;
  SimPlaybackEngineProvider::Instance()->ActivePlaybacks()[0]->OnPlaybackStopped.Add(
      [&](const SimulationSnapshot&) { completionFrame = engine::Time::frameCount(); });
  Frames(3, kDt);
  ASSERT_GE(completionFrame, 0);
  ASSERT_EQ(log.size(), 2u);
  // With the wait time left at its default, the finish comes exactly one frame after completion,
  // by which time the engine is gone.
  EXPECT_EQ(log[1], "finished a no-engine ball @" + std::to_string(completionFrame + 1));
}

TEST_F(ShotPlaybackManagerTest, CancelAllStopsTheRunningOneAndHandsOverBoth) {
  manager->WaitAfterShotTime = 2.0f;
  manager->PlayShot(Shot("a"), Flight(0.5f), balls[0]);
  Frames(3, kDt);  // a ended, now in its wait
  manager->PlayShot(Shot("b"), Flight(5.0f), balls[1]);
  std::vector<bool> handed;  // whether the engine still existed
  manager->CancelAllPlaybacks([&](const ShotPlayback& p) { handed.push_back(static_cast<bool>(p.Engine)); });
  // Both are handed over: a, whose flight has ended but whose wait has not, and b, which is still
  // flying.
  EXPECT_EQ(handed.size(), 2u);
  EXPECT_EQ(Keys(), "ba");  // the stopped one goes through its wait too
  // Stopping b starts its wait of 2 s, which is 8 frames, so 12 are enough to empty the list.
  Frames(12, kDt);
  EXPECT_EQ(Keys(), "");
  // Two starts and two finishes: a cancelled shot still reports its finish, once.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(manager->CancelPlayback(Shot("a")), std::nullopt);
}

TEST_F(ShotPlaybackManagerTest, ReplayedKeyIsListedTwiceAndAFlightlessShotNotAtAll) {
  manager->PlayShot(Shot("a"), Flight(1.0f), balls[0]);
  SimPlaybackEngine* newest = manager->PlayShot(Shot("a"), Flight(1.0f), balls[1]);
  EXPECT_EQ(Keys(), "aa");
  // The two views differ on a replayed key. Shots lists both runs, while Playbacks has one entry
  // per key and the newer engine has replaced the older.
  ASSERT_EQ(manager->Playbacks().size(), 1u);
  EXPECT_EQ(manager->Playbacks().begin()->second.Engine.get(), newest);
  engine::LogCapture capture;
  // A result without snapshots and a null result are treated alike: no engine, no listing and one
  // warning each.
  EXPECT_EQ(manager->PlayShot(Shot("e"), std::make_shared<SimulationResult>(), balls[0]), nullptr);
  EXPECT_EQ(manager->PlayShot(Shot("n"), nullptr, balls[0]), nullptr);
  EXPECT_EQ(Keys(), "aa");
  EXPECT_EQ(capture.Texts(engine::LogType::Warning).size(), 2u);
}

TEST_F(ShotPlaybackManagerTest, DestroyedBallAndManagerAreNeverTouched) {
  manager->WaitAfterShotTime = 1.0f;
  manager->PlayShot(Shot("a"), Flight(0.5f), balls[0]);
  Frames(3, kDt);  // ended; the range removes the ball during the wait
  // The flight of 0.5 s took 2 of the 3 frames, so the ball goes during the wait of 1 s. The
  // finish must still fire, with the ball reported missing.
  engine::Object::Destroy(balls[0]->gameObject());
  Frames(4, kDt);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].rfind("finished a no-engine no-ball", 0), 0u);
  manager->PlayShot(Shot("b"), Flight(0.5f), balls[1]);
  // Destroyed while b is still flying. The later completion must not reach the manager.
  engine::Object::Destroy(manager->gameObject());
  Frames(8, kDt);  // completion and wait with the manager gone
  // Started a, finished a and started b. The 8 frames cover flight and wait, yet no finish for b
  // is logged.
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace Talvik::Test
