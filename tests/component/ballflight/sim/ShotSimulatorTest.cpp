/*
 * Flies whole drives and putts through the simulator over generated or bundled ground and checks
 * what a run leaves behind: snapshots, metrics, log lines, channel events and engine state. The
 * fixture's Run helper passes a limit of 4000 steps and no time step; tests about the limit, the
 * step or batches call the simulator directly. The engine's fixed step, its physics mode and the
 * channel asset are shared beyond a single run, so a test that changes one puts it back or checks
 * that the simulator did. Expected counts follow from one start snapshot plus one per step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SimFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"

namespace Talvik::Test {
namespace {

// Adds a way to interrupt a run from inside. The handler captures this fixture while the channel
// is reached through a static Asset(), so the subscription has to end before the fixture dies.
// TearDown also runs for tests that never subscribed, where Remove gets the default token.
class ShotSimulatorTest : public SimTest {
 protected:
  // Calls StopSim from the channel when the n-th step's snapshot arrives.
  void StopAtStep(int n) {
    _stepToken = ShotSimChannelSO::Asset()->OnSimStep.Add([this, n](const SimulationSnapshot&) {
      // Equality makes the request go out once. _steps is not reset between runs, so a second run
      // in the same test would count on past n and not be stopped.
      if (++_steps == n) simulator->StopSim();
    });
  }
  void TearDown() override {
    ShotSimChannelSO::Asset()->OnSimStep.Remove(_stepToken);
    SimTest::TearDown();
  }
  engine::EventToken _stepToken{};
  int _steps = 0;
};

// isfinite rejects NaN as well as both infinities, so one bad component of either sort fails the
// check.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(ShotSimulatorTest, SnapshotsStartAtTimeZeroTwiceAndTheFirstStepHasMoved) {
  FlatGround("Fairway");
  auto result = Run(Drive(60, 12, 3000, 0, 0, OnGround(0, 0)));
  ASSERT_GT(result->Snapshots.size(), 10u);
  const auto& s = result->Snapshots;
  EXPECT_EQ(s[0].Time, 0.0f);
  // Index 1 is already the ball after one step, yet it carries time 0. Times therefore run one
  // step behind the index: snapshot i is stamped (i - 1) * 0.02.
  EXPECT_EQ(s[1].Time, 0.0f);
  EXPECT_EQ(s[2].Time, 0.02f);
  // Stamped from the step count, so what is timed by them (the shot cameras' 2 s switch)
  // meets its moment: summing 0.02 a hundred times would give 1.999999.
  ASSERT_GT(s.size(), 102u);
  EXPECT_EQ(s[101].Time, 2.0f);
  for (std::size_t i = 1; i < s.size(); ++i) ASSERT_EQ(s[i].Time, static_cast<float>(i - 1) * 0.02f) << i;
  EXPECT_EQ(s[0].Position, OnGround(0, 0));
  // One step at 60 m/s and 12 degrees covers about 60 * cos(12) * 0.02 = 1.17 m, so a repeated
  // start position would fail here.
  EXPECT_GT(s[1].Position.z, s[0].Position.z + 1.0f);
  EXPECT_EQ(s[0].PhysicsSource, PhysicsMode::TalvikPhysics);
  EXPECT_EQ(result->Duration, s.back().Time);
  EXPECT_EQ(s.back().ParentSim, result.get());
  EXPECT_EQ(simulator->CurrentSimResults(), result);
  EXPECT_TRUE(result->IsCarryRelevant);
}

TEST_F(ShotSimulatorTest, StepLimitAndStopRequestsLeaveTheSnapshotsTheyReached) {
  FlatGround("Fairway");
  auto shot = Drive(60, 12, 3000, 0, 0, OnGround(0, 0));

  // A limit of 0 leaves just the start snapshot, and the metrics are still filled in, with the
  // stop at the tee.
  auto none = simulator->RunSingleSimulation(shot, 0, std::nullopt, false);
  ASSERT_EQ(none->Snapshots.size(), 1u);
  EXPECT_EQ(none->Duration, 0.0f);
  EXPECT_EQ(none->Metrics->StopPosition, OnGround(0, 0));

  // A run cut by the limit is finalized like any other.
  auto cut = simulator->RunSingleSimulation(shot, 50, std::nullopt, false);
  ASSERT_EQ(cut->Snapshots.size(), 51u);
  // 50 steps plus the start make 51 snapshots, and the last is stamped 49 * 0.02 = 0.98 s because
  // the first step shares time 0.
  EXPECT_NEAR(cut->Duration, 49 * 0.02f, 1e-5f);
  EXPECT_EQ(cut->Metrics->StopPosition, cut->Snapshots.back().Position);
  EXPECT_GT(cut->Metrics->TotalDistance, 50.0f);

  simulator->StopSim();  // before the run: cleared, no effect
  EXPECT_EQ(simulator->RunSingleSimulation(shot, 50, std::nullopt, false)->Snapshots.size(), 51u);

  StopAtStep(7);
  // The start snapshot plus 7 steps make 8: the step during which the stop is asked for is kept
  // and no further one is taken. The request must be gone afterwards, or it would still read as
  // pending.
  EXPECT_EQ(simulator->RunSingleSimulation(shot, 50, std::nullopt, false)->Snapshots.size(), 8u);
  EXPECT_FALSE(simulator->IsSimStopRequested());
}

TEST_F(ShotSimulatorTest, TheFirstSnapshotBeyondThePlayableSurfaceIsTheLast) {
  // 4 squares of 10 m centred on the origin put the edge at z = 20, so the last snapshot must lie
  // past 20 and the one before it must not.
  FlatGround("Fairway", 0, 0, 4, 10.0f);  // 40 m square around the tee
  auto result = Run(Drive(40, 14, 3000, 0, 0, OnGround(0, 0)));
  const auto& s = result->Snapshots;
  ASSERT_GT(s.size(), 3u);
  EXPECT_GT(s.back().Position.z, 20.0f);
  EXPECT_LE(s[s.size() - 2].Position.z, 20.0f);
  EXPECT_FALSE(simulator->IsSimStopRequested());
}

// The out-of-bounds check files the playable triangles once; a surface moved or switched off
// afterwards is asked of the physics again, so the next shot ends where the surface now ends.
TEST_F(ShotSimulatorTest, APlayableSurfaceMovedOrSwitchedOffBetweenShotsIsSeenByTheNextShot) {
  FlatGround("Fairway", 0, 0, 4, 10.0f);  // 40 m square around the tee
  // The grid has an edge line along x = 0, which a straight shot from the origin would follow all
  // the way; starting at x = 2.5 keeps the ball inside the squares.
  auto shot = Drive(40, 14, 3000, 0, 0, OnGround(2.5f, 0));  // off the mesh's edges
  // The first run does two jobs: it gives the length to compare with, and it lets the simulator
  // file the triangles before they are moved.
  const std::size_t whole = Run(shot)->Snapshots.size();
  engine::GameObject* ground = engine::GameObject::Find("Terrain_Physics");
  engine::GameObject* fairway = engine::GameObject::Find("Fairway");
  ASSERT_TRUE(ground && fairway);
  // Both the physics terrain and the tagged layer have to move, since together they make up the
  // ground. The far edge goes from z = 20 to z = 10.
  for (engine::GameObject* go : {ground, fairway})
    go->transform()->SetPosition(Vector3(0, 0, -10.0f));  // now ends 10 m from the tee
  const auto moved = Run(shot);
  ASSERT_LT(moved->Snapshots.size(), whole);
  EXPECT_GT(moved->Snapshots.back().Position.z, 10.0f);
  EXPECT_LE(moved->Snapshots[moved->Snapshots.size() - 2].Position.z, 10.0f);
  ground->SetActive(false);
  fairway->SetActive(false);
  // With no surface left the flight ends almost at once, so at most the start and two further
  // snapshots may exist.
  EXPECT_LE(Run(shot)->Snapshots.size(), 3u);
}

TEST_F(ShotSimulatorTest, AGivenTimeStepReplacesTheFixedStep) {
  FlatGround("Fairway");
  auto result = simulator->RunSingleSimulation(Drive(60, 12, 3000, 0, 0, OnGround(0, 0)), 10, 0.01f, false);
  ASSERT_EQ(result->Snapshots.size(), 11u);
  // Ten steps of 0.01 s end at 9 * 0.01 = 0.09, by the same one-step lag as with the fixed step.
  EXPECT_FLOAT_EQ(result->Snapshots.back().Time, 0.09f);
}

// The developer speed control sets the engine's step up to 0.2 s; a live shot's result must not
// follow it.
TEST_F(ShotSimulatorTest, NoTimeStepMeansTwoHundredthsWhateverTheEngineStep) {
  SampleRange();
  auto shot = Drive(56, 12.5f, 2700, -1.5f, -0.8f, OnGround(0, 0), 4.3f);
  auto normal = Run(shot);
  engine::Time::SetFixedDeltaTime(0.16f);
  auto fast = Run(shot);
  auto batch = simulator->RunSimulations({shot}, 300, true);
  // Restored before the first comparison, so a failing ASSERT cannot leave the 0.16 s step set. It
  // also makes the next batch the reference run at the normal step.
  engine::Time::SetFixedDeltaTime(0.02f);
  auto batchNormal = simulator->RunSimulations({shot}, 300, true);
  ASSERT_EQ(normal->Snapshots.size(), fast->Snapshots.size());
  EXPECT_FLOAT_EQ(fast->Snapshots[2].Time, 0.02f);
  EXPECT_EQ(normal->Metrics->TotalDistance, fast->Metrics->TotalDistance);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0]->Snapshots.size(), batchNormal[0]->Snapshots.size());
  EXPECT_EQ(batch[0]->Metrics->CarryDistance, batchNormal[0]->Metrics->CarryDistance);
}

TEST_F(ShotSimulatorTest, RerunsAreBitIdentical) {
  SampleRange();
  auto shot = Drive(56, 12.5f, 2700, -1.5f, -0.8f, OnGround(0, 0), 4.3f);
  auto a = Run(shot);
  auto b = Run(shot);
  ASSERT_EQ(a->Snapshots.size(), b->Snapshots.size());
  for (std::size_t i = 0; i < a->Snapshots.size(); ++i) {
    // Compares bits, not values: == would accept 0 against -0. A difference at any index means
    // that something from the first run leaked into the second.
    ASSERT_EQ(std::memcmp(&a->Snapshots[i].Position, &b->Snapshots[i].Position, sizeof(Vector3)), 0)
        << i << " " << a->Snapshots[i].Position.z << " " << b->Snapshots[i].Position.z << " "
        << (int)a->Snapshots[i].PhysicsSource;
    EXPECT_EQ(a->Snapshots[i].PhysicsSource, b->Snapshots[i].PhysicsSource) << i;
  }
  EXPECT_EQ(a->Metrics->TotalDistance, b->Metrics->TotalDistance);
}

TEST_F(ShotSimulatorTest, EveryBodyGetsItsKinematicFlagAndTheEngineItsSteppingBack) {
  FlatGround("Fairway");
  // Hangs each body 5 m up, off to the side of the putt, so that being stepped as a dynamic body
  // during the run would show as a changed position.
  auto makeBody = [](const char* name, Vector3 at, bool kinematic) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    return body;
  };
  engine::Rigidbody* dynamic = makeBody("crate", {30, 5, -30}, false);
  engine::Rigidbody* kinematic = makeBody("platform", {-30, 5, -30}, true);
  // Set explicitly to something other than Script, so the check at the end can tell a restored
  // mode from one left over from the run.
  engine::Physics::SetSimulationMode(engine::SimulationMode::FixedUpdate);
  bool frozen = false;
  // The flags are read inside the callback because they are only changed while it runs. frozen
  // starts false, so a callback that is never called fails too.
  ShotSimulator::SuspendRealTimePhysics([&] {
    frozen = dynamic->isKinematic() && kinematic->isKinematic() &&
             engine::Physics::simulationMode() == engine::SimulationMode::Script;
  });
  EXPECT_TRUE(frozen);
  Run(Putt(2.0f, 0, OnGround(0, 0)));
  // One body of each kind shows that every flag returns to its own earlier value; setting all of
  // them to false would pass here but fail for the platform.
  EXPECT_FALSE(dynamic->isKinematic());
  EXPECT_TRUE(kinematic->isKinematic());
  EXPECT_EQ(dynamic->transform()->position(), Vector3(30, 5, -30));  // frozen during the run
  EXPECT_EQ(engine::Physics::simulationMode(), engine::SimulationMode::FixedUpdate);
  EXPECT_NO_THROW(ShotSimulator::SuspendRealTimePhysics(nullptr));
}

TEST_F(ShotSimulatorTest, ConditionsOfNoKnownKindGiveNoResultAndMakeNoBall) {
  // Derives straight from the base, so it is neither a drive nor a putt. A null shot is expected
  // to end with the same error and the same null result.
  struct Other : ShotConditionsBase {
    ShotParametersBase* HitData() const override { return nullptr; }
  };
  engine::LogCapture capture;
  EXPECT_EQ(simulator->RunSingleSimulation(std::make_shared<Other>(), 100, std::nullopt, false), nullptr);
  EXPECT_EQ(simulator->RunSingleSimulation(nullptr, 100, std::nullopt, false), nullptr);
  EXPECT_EQ(capture.Texts(engine::LogType::Error),
            (std::vector<std::string>{"Unrecognized Shot type", "Unrecognized Shot type"}));
  EXPECT_EQ(engine::GameObject::Find("SimGolfBall(Clone)"), nullptr);
}

// Finite launches far outside golf still give finite snapshots and end by the limit.
TEST_F(ShotSimulatorTest, AbsurdLaunchesStayFiniteAndEndByTheStepLimit) {
  FlatGround("Fairway");
  // Each case passes the validity check, with speed above 0, elevation strictly between 0 and 90
  // and spin not 0, so it really is simulated. The sizes strain float arithmetic: 1e30 squared
  // overflows to infinity and 1e-30 squared underflows to 0.
  struct Case {
    float speed, angle, spin, axis;
  } cases[] = {{1e30f, 12, 3000, 0},   {60, 12, 1e9f, 0},           {60, 89.99f, 3000, 720}, {1e30f, 89, 1e9f, 45},
               {60, 0.001f, 3000, -45}, {3e38f, 30, 3e38f, 1e20f}, {1e-30f, 10, 1, 0}};
  for (const Case& c : cases) {
    auto result = simulator->RunSingleSimulation(Drive(c.speed, c.angle, c.spin, c.axis, 0, OnGround(0, 0)), 4000,
                                                 std::nullopt, false);
    ASSERT_TRUE(result) << c.speed;
    // An upper bound, not an exact count, because a ball may end its run sooner, for instance by
    // leaving the surface.
    EXPECT_LE(result->Snapshots.size(), 4001u);
    for (const auto& s : result->Snapshots) ASSERT_TRUE(Finite(s.Position)) << c.speed << " " << c.angle << " " << c.spin;
    EXPECT_TRUE(std::isfinite(result->Metrics->TotalDistance));
    EXPECT_TRUE(std::isfinite(result->Metrics->CarryDistance));
  }
  auto putt = Run(Putt(1e30f, 0, OnGround(0, 0)));
  for (const auto& s : putt->Snapshots) ASSERT_TRUE(Finite(s.Position));
}

TEST_F(ShotSimulatorTest, ABatchGivesOneResultPerShotInOrder) {
  // 60 squares of 10 m reach 300 m each way, leaving room for the drive to land and roll without
  // ending at the edge.
  FlatGround("Fairway", 0, 0, 60, 10);
  std::vector<std::shared_ptr<ShotConditionsBase>> shots = {Drive(60, 12, 3000, 0, 0, OnGround(0, 0)),
                                                            Drive(35, 25, 8000, 0, 0, OnGround(5, 0))};
  auto results = simulator->RunSimulations(shots, 4000, false);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->ShotConditions, shots[0]);
  EXPECT_EQ(results[1]->ShotConditions, shots[1]);
  EXPECT_GT(results[0]->Metrics->CarryDistance, results[1]->Metrics->CarryDistance + 50.0f);
  for (const auto& r : results) {
    // Ending in engine physics means the shot got past its flight and bounces into the last phase.
    // Carry-only runs, checked at the end of the test, must stop before that.
    EXPECT_EQ(r->Snapshots.back().PhysicsSource, PhysicsMode::EnginePhysics);
    // Each shot's own bounces are recorded in its own snapshots.
    int bounces = 0;
    for (const auto& s : r->Snapshots)
      if (s.PhysicsSource == PhysicsMode::TalvikPhysics)
        for (const auto& e : s.PhysicsEvents) bounces += e.EventType == PhysicsEventType::Collision;
    EXPECT_GE(bounces, 5);
  }
  EXPECT_EQ(engine::GameObject::Find("SimGolfBall(Clone)"), nullptr);

  auto carries = simulator->RunSimulations(shots, 4000, true);
  for (const auto& r : carries) EXPECT_NE(r->Snapshots.back().PhysicsSource, PhysicsMode::EnginePhysics);
}

// A hit no ball can have is not simulated: the run gives no result, says which field is wrong
// and tells nobody on the channel that a simulation started.
TEST_F(ShotSimulatorTest, ALaunchOrPuttThatIsNotValidIsRefusedNamingTheField) {
  FlatGround("Fairway");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::shared_ptr<ShotConditionsBase> shot;
    const char* warning;  // empty: valid, simulated
  };
  // Changes single launch values from the same tee position, so each refused case has one bad
  // field and the warning to expect is unambiguous.
  auto launch = [&](float speed, float angle, float spin, float axis = 0, float direction = 0) {
    return Drive(speed, angle, spin, axis, direction, OnGround(0, 0));
  };
  const Case cases[] = {
      {"a backwards speed", launch(-53, 12, 3000), "Launch not simulated: BallSpeed_mps = -53 is not a valid value."},
      {"no speed", launch(0, 12, 3000), "Launch not simulated: BallSpeed_mps = 0 is not a valid value."},
      {"straight up", launch(60, 90, 3000), "Launch not simulated: ElevationAngle_deg = 90 is not a valid value."},
      {"along the ground", launch(60, 0, 3000), "Launch not simulated: ElevationAngle_deg = 0 is not a valid value."},
      {"no spin", launch(60, 12, 0), "Launch not simulated: SpinRate_rpm = 0 is not a valid value."},
      {"no spin axis", launch(60, 12, 3000, nan), "Launch not simulated: SpinAxis_deg = nan is not a valid value."},
      {"no direction", launch(60, 12, 3000, 0, nan),
       "Launch not simulated: RelativeHeading_deg = nan is not a valid value."},
      {"a putt without speed", Putt(0, 0, OnGround(0, 0)), "Putt not simulated: BallSpeed_mps = 0 is not a valid value."},
      {"a putt without direction", Putt(2, nan, OnGround(0, 0)), "Putt not simulated: RelativeHeading_deg = nan is not a valid value."},
      {"a drive just off the ground", launch(60, 0.5f, 100), ""},
      {"a putt", Putt(2, 0, OnGround(0, 0)), ""},
  };
  int started = 0;
  // The handler refers to a local counter, so it must be removed before the test returns. The loop
  // uses EXPECT and not ASSERT, which lets a failing case still reach the Remove at the end.
  auto token = ShotSimChannelSO::Asset()->OnSimStarted.Add([&](const ShotConditionsBase&) { ++started; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture and a zeroed counter per case keep one case's warning or start event from
    // counting for the next.
    engine::LogCapture log;
    started = 0;
    auto result = Run(c.shot);
    if (*c.warning) {
      EXPECT_FALSE(result);
      EXPECT_EQ(log.Texts(engine::LogType::Warning), std::vector<std::string>{c.warning});
      EXPECT_EQ(started, 0);
    } else {
      EXPECT_TRUE(result);
      EXPECT_EQ(started, 1);
    }
  }
  ShotSimChannelSO::Asset()->OnSimStarted.Remove(token);
}

}  // namespace
}  // namespace Talvik::Test
