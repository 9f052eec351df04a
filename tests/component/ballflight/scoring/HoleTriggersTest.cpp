/*
 * Exercises the cup and flag triggers along the two paths a shot takes: the instant simulation,
 * which computes the whole shot at once, and the playback, which moves the visible ball along the
 * result over many frames. Instant hooks must leave no visible trace once the simulation is over,
 * while playback hooks drive IsInHole, the holed sound and the flag lift. Most tests call the
 * hooks directly, and the putt test runs both paths from end to end. The last two tests cover the
 * cup mesh sampler, which fits cup vertices to the ground below it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/scoring/FlagAndHole.h"
#include "src/ballflight/scoring/HoleTriggers.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/Layers.h"
#include "tests/component/ballflight/sim/SimFixture.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::Scoring::BottomOfHoleTrigger;
using Features::Scoring::FlagClearance;
using Features::Scoring::TopOfHoleTrigger;

// The collider is fully set up before T is added, so a trigger that looks for its collider on
// being added finds it. The centre is in world space, and a parent standing at the same point
// leaves the local position at zero.
template <class T>
T* TriggerBox(Vector3 center, Vector3 size, engine::Transform* parent = nullptr) {
  GameObject* go = parent ? GameObject::Create("trigger", parent) : GameObject::Create("trigger");
  go->transform()->SetPosition(center);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go->AddComponent<T>();
}

// Plays of the clip the null device has started.
int Starts(const engine::NullAudioDevice& device, const std::string& clip) {
  int n = 0;
  for (const auto& s : device.starts) n += s.clip == clip;
  return n;
}

// Reads the y part of the shadow vector, where the current flag lift is published for the shaders.
float ShaderClearance() {
  return Shared::ShaderGlobalsStore::Instance().GetVector(Shared::ShaderGlobalsUtil::FlagShadowDirMag).y;
}

// Adds a visible ball to the simulation fixture. The triggers find their ball through the
// transform handed to each hook, so the object needs both the tag and the component.
class HoleTriggersTest : public SimTest {
 protected:
  // The visible ball: tagged and carrying a GolfBall, as the ball template makes it.
  Features::Ball::GolfBall* VisibleBall() {
    GameObject* go = GameObject::Create("GolfBall");
    go->SetTag("Ball");
    return go->AddComponent<Features::Ball::GolfBall>();
  }
};

// The simulation runs first and is checked on its own, then its result is played back on a ball
// created afterwards. The cup is 0.108 long in the rolling direction but 0.5 wide, so a small
// sideways drift still crosses it.
TEST_F(HoleTriggersTest, APuttRollingOverTheCupEntersAndLeavesInBothRuns) {
  FlatGround("Green");
  auto* top = TriggerBox<TopOfHoleTrigger>({0, 0, 1.0f}, {0.5f, 0.2f, 0.108f});
  GameObject* flagPole = GameObject::Create("FlagPole");
  flagPole->transform()->SetPosition({0, 0, 1.0f});
  auto* clearance = TriggerBox<FlagClearance>({0, 0, 1.0f}, {1.0f, 1.0f, 1.0f}, flagPole->transform());
  auto result = Run(Putt(2.0f, 0, OnGround(0, 0)));
  ASSERT_TRUE(result);
  // The clearance box spans z from 0.5 to 1.5, so stopping beyond 1.5 means the ball has left both
  // triggers, not just the cup, which ends at 1.054.
  ASSERT_GT(result->Metrics->StopPosition.z, 1.5f);  // rolled past the cup
  EXPECT_FALSE(top->IsTriggered());
  EXPECT_EQ(clearance->FlagVerticalOffset(), 0.0f);  // reset by the instant exit

  // Count the entries and exits the cup recorded for its playback hooks (the ball's own
  // records of the crossing carry no action).
  int enters = 0, exits = 0;
  for (const auto& s : result->Snapshots)
    for (const auto& e : s.PhysicsEvents) {
      if (e.OtherCollider.get() != top->Collider() || !e.Action) continue;
      enters += e.EventType == Features::ShotSim::PhysicsEventType::TriggerEnter;
      exits += e.EventType == Features::ShotSim::PhysicsEventType::TriggerExit;
    }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);

  auto* ball = VisibleBall();
  std::vector<bool> inHole;
  std::vector<float> lifts;
  auto* provider = GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  provider->PlayOneShot(result, ball->transform());
  // The frame limit ends the loop if the playback never finishes.
  for (int i = 0; i < 2000 && provider->AreAnyPlaybacksActive(); ++i) {
    Frames(1);
    // Only changes are stored, so the expected list of three values stands for exactly one entry
    // and one exit, however many frames each state lasted.
    if (inHole.empty() || inHole.back() != ball->IsInHole) inHole.push_back(ball->IsInHole);
    lifts.push_back(clearance->FlagVerticalOffset());
  }
  EXPECT_EQ(inHole, (std::vector<bool>{false, true, false}));
  float highest = 0.0f;
  for (float l : lifts) highest = std::max(highest, l);
  EXPECT_GT(highest, 0.0f);  // lifting while the ball passes
  // The flag may still be on its way down when the playback ends, so it gets 60 more frames to
  // settle.
  Frames(60);
  EXPECT_EQ(clearance->FlagVerticalOffset(), 0.0f);
  EXPECT_EQ(flagPole->transform()->GetChild(0)->localPosition(), Vector3(0, 0, 0));
}

// Layer 0 marks a simulated ball that is in the cup. The flag on the exit hooks tells a clean-up
// at the end of the run from a real exit, and only a real exit restores the ball layer or clears
// IsInHole.
TEST_F(HoleTriggersTest, InstantHooksMoveTheSimulatedBallOffAndBackOntoTheBallLayer) {
  auto* top = TriggerBox<TopOfHoleTrigger>({0, 0, 0}, {1, 1, 1});
  GameObject* simBall = GameObject::Create("sim ball");
  const int ballLayer = static_cast<int>(Shared::Layers::Get().GolfBallLayer);
  simBall->SetLayer(ballLayer);
  top->OnInstantSimTriggerEnter(simBall->transform());
  EXPECT_EQ(simBall->layer(), 0);
  top->OnInstantSimTriggerExit(simBall->transform(), true);  // the clean-up leaves it in the cup
  EXPECT_EQ(simBall->layer(), 0);
  top->OnInstantSimTriggerExit(simBall->transform(), false);
  EXPECT_EQ(simBall->layer(), ballLayer);

  auto* ball = VisibleBall();
  top->OnPlaybackTriggerEnter(ball->transform());
  top->OnPlaybackTriggerExit(ball->transform(), true);
  EXPECT_TRUE(ball->IsInHole);  // ended in the cup: stays
  top->OnPlaybackTriggerExit(ball->transform(), false);
  EXPECT_FALSE(ball->IsInHole);
}

TEST_F(HoleTriggersTest, BottomOfTheCupPlaysTheHoledSoundOnceAndKnowsWhatIsInside) {
  engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
  // Audio takes ownership of the device, so the test keeps a reference to it. The cast holds
  // because this very type was installed on the line before.
  auto& device = static_cast<engine::NullAudioDevice&>(engine::Audio::device());
  engine::AudioMixer mixer("mixer");
  engine::AudioMixerGroup* group = mixer.AddGroup("Holed", nullptr, "HoledVolume");
  GameObject* go = GameObject::Create("trigger");
  go->SetActive(false);  // fields first, as a template sets them
  go->transform()->SetPosition({3, -0.1f, 4});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({0.1f, 0.02f, 0.1f});
  box->SetIsTrigger(true);
  auto* bottom = go->AddComponent<BottomOfHoleTrigger>();
  bottom->_ballHoledSound = std::make_shared<engine::AudioClip>("holed", 1, 16000, std::vector<std::int16_t>(1600, 100));
  bottom->_mixerGroup = group;
  // Activation comes after the clip and mixer group are assigned, so the audio source is created
  // with both in place.
  go->SetActive(true);
  ASSERT_NE(bottom->HoledAudioSource(), nullptr);
  EXPECT_EQ(bottom->HoledAudioSource()->gameObject(), go);
  EXPECT_EQ(bottom->HoledAudioSource()->outputAudioMixerGroup, group);

  auto* ball = VisibleBall();
  bottom->OnInstantSimTriggerEnter(ball->transform());
  EXPECT_EQ(Starts(device, "holed"), 0);  // nothing in the simulation
  bottom->OnPlaybackTriggerEnter(ball->transform());
  EXPECT_EQ(Starts(device, "holed"), 1);
  // The box reaches 0.05 to each side and 0.01 up and down from its centre. The second point is
  // off by 0.04, 0.005 and 0.04 and so lies inside, while the third is 0.1 too high.
  EXPECT_TRUE(bottom->IsBallInHole({3, -0.1f, 4}));
  EXPECT_TRUE(bottom->IsBallInHole({3.04f, -0.095f, 3.96f}));
  EXPECT_FALSE(bottom->IsBallInHole({3, 0.0f, 4}));
}

// A full lift is 2. Switching the clearance off drops the flag and the shader value at once,
// without a frame, and later enter hooks of either kind must not raise them again.
TEST_F(HoleTriggersTest, FlagClearanceSwitchedOffKeepsTheFlagDownEverywhere) {
  auto* clearance = TriggerBox<FlagClearance>({0, 0, 0}, {1, 1, 1});
  auto* ball = VisibleBall();
  clearance->OnPlaybackTriggerEnter(ball->transform());
  Frames(60);
  EXPECT_FLOAT_EQ(clearance->FlagVerticalOffset(), 2.0f);
  EXPECT_FLOAT_EQ(ShaderClearance(), 2.0f);
  clearance->SetFlagClearanceActive(false);
  EXPECT_EQ(clearance->FlagVerticalOffset(), 0.0f);
  EXPECT_EQ(ShaderClearance(), 0.0f);
  clearance->OnInstantSimTriggerEnter(ball->transform());
  clearance->OnPlaybackTriggerEnter(ball->transform());
  Frames(60);
  EXPECT_EQ(clearance->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(ShaderClearance(), 0.0f);
}

// The linear curve makes the lift 2 * elapsed / 0.5. Steps of 0.125 s therefore give 0.5 and 1.0,
// and three more bring the time to 0.625 s, past the end, where the lift stays at 2.
TEST_F(HoleTriggersTest, FlagLiftFollowsItsCurveOverHalfASecond) {
  auto* clearance = TriggerBox<FlagClearance>({0, 0, 0}, {1, 1, 1});
  clearance->_animateUpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  auto* ball = VisibleBall();
  GameObject* notBall = GameObject::Create("pebble");
  clearance->OnPlaybackTriggerEnter(notBall->transform());  // only the ball lifts it
  EXPECT_EQ(clearance->FlagVerticalOffset(), 0.0f);
  // This frame sets the clock's frame time to 0.125, which the enter hook below uses for its first
  // step.
  Frames(1, 0.125f);
  clearance->OnPlaybackTriggerEnter(ball->transform());  // first step at once with this frame's time
  EXPECT_FLOAT_EQ(clearance->FlagVerticalOffset(), 0.5f);
  Frames(1, 0.125f);
  EXPECT_FLOAT_EQ(clearance->FlagVerticalOffset(), 1.0f);
  Frames(3, 0.125f);
  EXPECT_FLOAT_EQ(clearance->FlagVerticalOffset(), 2.0f);
  EXPECT_FLOAT_EQ(clearance->transform()->localPosition().y, 2.0f);
}

}  // namespace
}  // namespace Talvik::Test

namespace Talvik::Test {
namespace {

using Features::Scoring::HoleMeshSampler;

// The cup mesh on a green sloping along z, the sampler standing 0.3 m above it.
TEST_F(HoleTriggersTest, CupVerticesFollowTheGreenByTheirDepth) {
  // The ground height is 0.1 * z, so it is 0.2 at z = 2 and -0.1 at z = -1.
  FlatGround("Green", 0.1f);
  auto* sampler = GameObject::Create("Cup")->AddComponent<HoleMeshSampler>();
  sampler->transform()->SetPosition({0, 0.3f, 0});
  // The y of a vertex is its depth and decides its treatment. Depths 0 and 0.001 count as rim,
  // 0.003 as bevel and 0.05 as deep.
  const std::vector<Vector3> cup{{0, -0.001f, 2}, {0, -0.003f, 2}, {0, -0.05f, 2}, {0, 0.0f, -1}};
  auto visible = sampler->ResampleMesh(cup, false);
  auto collider = sampler->ResampleMesh(cup, true);
  ASSERT_TRUE(visible && collider);
  const float groundAt2 = 0.2f - 0.3f, groundAtMinus1 = -0.1f - 0.3f;  // in the sampler's space
  EXPECT_NEAR((*visible)[0].y, groundAt2 + 0.0005f, 1e-4f);   // rim: just above the green
  EXPECT_NEAR((*collider)[0].y, groundAt2 - 0.0001f, 1e-4f);  // collider: just below it
  EXPECT_NEAR((*visible)[1].y, groundAt2 - 0.003f, 1e-4f);    // bevel keeps its depth
  EXPECT_NEAR((*collider)[1].y, groundAt2 - 0.003f, 1e-4f);
  // The terrain is sampled from far above, so heights carry that cast's rounding; the offsets
  // between the kinds of vertex are exact.
  EXPECT_NEAR((*visible)[0].y - (*collider)[0].y, 0.0006f, 2e-6f);
  // The ground height cancels out, leaving 0.0005 - (-0.003) = 0.0035, which allows the much
  // tighter tolerance.
  EXPECT_NEAR((*visible)[0].y - (*visible)[1].y, 0.0035f, 2e-6f);
  EXPECT_EQ((*visible)[2], cup[2]);                           // deeper: untouched
  EXPECT_NEAR((*visible)[3].y, groundAtMinus1 + 0.0005f, 1e-4f);
  EXPECT_NEAR((*visible)[3].z, -1.0f, 1e-6f);
}

// An empty vertex list yields no result at all, while a missing terrain still returns the vertices
// as they came in. Each case logs its own warning, in call order.
TEST_F(HoleTriggersTest, CupWithoutVerticesOrTerrainWarnsAndKeepsItsShape) {
  auto* sampler = GameObject::Create("Cup")->AddComponent<HoleMeshSampler>();
  engine::LogCapture log;
  EXPECT_FALSE(sampler->ResampleMesh({}, false));
  auto kept = sampler->ResampleMesh({{0, 0, 0}}, false);  // no terrain below
  ASSERT_TRUE(kept);
  EXPECT_EQ((*kept)[0], Vector3(0, 0, 0));
  EXPECT_EQ(log.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"Hole mesh is not assigned or mesh is not set to read/write.",
                                      "Could not sample terrain."}));
}

}  // namespace
}  // namespace Talvik::Test
