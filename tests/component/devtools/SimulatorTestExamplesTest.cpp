/*
 * Feeds hand-made physics events and trigger calls to small example components and checks what
 * they leave behind: sounds started, debug lines, log text, object states and label texts. The
 * fixture installs a silent audio device whose list of starts serves as the record of played
 * sounds, and tests clear that list between steps. Two tests go further and run simulated shots,
 * one to see the bounds trigger end a drive and one to compare the metric labels with the
 * playback's own snapshot. Hooks are called directly in the other trigger tests, so no physics
 * step is needed there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Debug.h"
#include "engine/ui/RectTransform.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/devtools/SimulatorTestExamples.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/settings/NumberPattern.h"

namespace Talvik::Test {
namespace {

using namespace Features::ShotSim::Test;
using engine::Color;
using engine::GameObject;

class SimulatorExamplesTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The engine takes ownership of the device, so audio below is a borrowed pointer that is good
    // only while this device stays installed. The cast holds because the device was set on the
    // line before.
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    audio = static_cast<engine::NullAudioDevice*>(&engine::Audio::device());
  }
  void TearDown() override {
    // The lines are kept in static engine state, and the ray table test compares their exact
    // number, so lines left by one test would break another.
    engine::Debug::ClearLines();
    SimTest::TearDown();
  }

  static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<std::int16_t>(800, 100));
  }

  engine::NullAudioDevice* audio = nullptr;
};

// An entry plays when its tag or its layer mask matches the collider and its type admits the
// event. The pair {2, 12} is the speed range from silence to full gain.
TEST_F(SimulatorExamplesTest, ImpactSoundsPlayOncePerMatchingEntryAtTheSpeedsLevel) {
  Shared::Layers::InstallProjectLayers();
  const int water = engine::LayerMask::NameToLayer(Shared::Layers::WaterLayerName);
  GameObject* pond = GameObject::Create("Pond");
  pond->SetTag("Pond");
  pond->SetLayer(water);
  auto* collider = pond->AddComponent<engine::BoxCollider>();

  auto sounds = std::make_shared<ImpactSoundsSO>();
  // Matches both by tag and by layer: still one sound.
  sounds->Sounds.push_back({"Pond", engine::LayerMask(1 << water), Clip("both"), {2, 12}, ImpactType::Both});
  // The tag differs from the pond's, so the layer mask alone selects this entry, and its type
  // keeps it out of the trigger events further down.
  sounds->Sounds.push_back({"Other", engine::LayerMask(1 << water), Clip("layer-collision"), {2, 12}, ImpactType::Collision});
  // The mirror case: the mask is empty, so the match comes from the tag, and the entry stays
  // silent for collisions.
  sounds->Sounds.push_back({"Pond", {}, Clip("tag-trigger"), {2, 12}, ImpactType::Trigger});
  sounds->Sounds.push_back({"Other", {}, Clip("no-match"), {2, 12}, ImpactType::Both});

  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<engine::AudioSource>();
  auto* player = ball->AddComponent<ExamplePlayBallImpactSounds>();
  SimulationResult sim;
  PhysicsEvent collision;
  collision.EventType = PhysicsEventType::Collision;
  collision.OtherCollider = collider;
  // The expected gain is (7 - 2) / (12 - 2) = 0.5.
  collision.ImpactSpeed = 7;  // half way from silence to full
  collision.ImpactPoint = Vector3(3, 0, 40);

  player->OnSimPlaybackPhysicsEvent(sim, collision);  // no sounds asset yet
  EXPECT_TRUE(audio->starts.empty());

  player->_impactSounds = sounds;
  player->OnSimPlaybackPhysicsEvent(sim, collision);
  ASSERT_EQ(audio->starts.size(), 2u);
  EXPECT_EQ(audio->starts[0].clip, "both");
  EXPECT_EQ(audio->starts[1].clip, "layer-collision");
  EXPECT_NEAR(audio->starts[0].gain, 0.5f, 1e-5f);
  // Playing the sound also moves the ball to the event's ImpactPoint, so the source is heard from
  // where the hit happened.
  EXPECT_EQ(ball->transform()->position(), Vector3(3, 0, 40));

  audio->starts.clear();
  // The copy keeps ImpactSpeed 7, which would give a gain of 0.5 if trigger events used it. The
  // full gain expected below shows that they don't.
  PhysicsEvent entry = collision;
  entry.EventType = PhysicsEventType::TriggerEnter;
  player->OnSimPlaybackPhysicsEvent(sim, entry);
  ASSERT_EQ(audio->starts.size(), 2u);
  EXPECT_EQ(audio->starts[0].clip, "both");
  EXPECT_EQ(audio->starts[1].clip, "tag-trigger");
  EXPECT_FLOAT_EQ(audio->starts[1].gain, 1.0f);  // no speed: full

  audio->starts.clear();
  // Unclamped, this would be (40 - 2) / 10 = 3.8.
  collision.ImpactSpeed = 40;  // beyond full: clamped
  player->OnSimPlaybackPhysicsEvent(sim, collision);
  ASSERT_FALSE(audio->starts.empty());
  EXPECT_FLOAT_EQ(audio->starts[0].gain, 1.0f);

  audio->starts.clear();
  // Neither type may start a sound. The list is not cleared again before the last check, so that
  // one check covers these two events and the destroyed collider.
  for (auto type : {PhysicsEventType::TriggerStay, PhysicsEventType::TriggerExit}) {
    entry.EventType = type;
    player->OnSimPlaybackPhysicsEvent(sim, entry);
  }
  // The event still refers to the pond's collider, so the player has to notice that it is gone
  // before asking for its tag or layer.
  GameObject::DestroyImmediate(pond);  // the collider gone since the shot
  player->OnSimPlaybackPhysicsEvent(sim, collision);
  EXPECT_TRUE(audio->starts.empty());
}

TEST_F(SimulatorExamplesTest, TheTriggerTesterDrawsItsRayTable) {
  GameObject* box = GameObject::Create("Tester");
  box->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* tester = box->AddComponent<TriggerTester>();
  engine::Transform* ball = GameObject::Create("Ball")->transform();
  ball->SetPosition(Vector3(1, 2, 3));
  tester->OnInstantSimTriggerEnter(ball);
  tester->OnInstantSimTriggerStay(ball);
  tester->OnInstantSimTriggerExit(ball, false);
  tester->OnPlaybackTriggerEnter(ball);
  tester->OnPlaybackTriggerStay(ball);
  tester->OnPlaybackTriggerExit(ball, true);
  // dy is the end height minus the start height. With the ball at y = 2, the first row's -2 means
  // a line that ends at y = 0.
  struct Row {
    float dy;
    Color color;
  };
  // Rows follow the order of the six calls above. Instant simulation hooks draw downwards and
  // playback hooks upwards, with length 2 for enter and exit and 1 for stay.
  const Row table[] = {{-2, Color(1, 0, 0, 1)}, {-1, Color(1, 0, 1, 1)}, {-2, Color(0, 1, 0, 1)},
                       {2, Color(0, 1, 0, 1)},  {1, Color(1, 0.92156863f, 0.015686275f, 1)}, {2, Color(1, 0, 0, 1)}};
  const auto& lines = engine::Debug::lines();
  // This must stop the test on a mismatch, because the loop runs over lines and would index past
  // the end of table if there were more of them.
  ASSERT_EQ(lines.size(), std::size(table));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].start, Vector3(1, 2, 3)) << i;
    EXPECT_EQ(lines[i].end, Vector3(1, 2 + table[i].dy, 3)) << i;
    EXPECT_EQ(lines[i].color, table[i].color) << i;
    // expires is a point in time, so the current time is subtracted to get the 20 second lifetime.
    EXPECT_NEAR(lines[i].expires - engine::Time::time(), 20.0f, 1e-4f) << i;
  }
}

TEST_F(SimulatorExamplesTest, TheExampleTriggersActAtTheirHooks) {
  engine::Transform* ball = GameObject::Create("Ball")->transform();
  GameObject* flag = GameObject::Create("Flag");
  GameObject* hole = GameObject::Create("Hole");
  hole->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* holeTrigger = hole->AddComponent<ExampleHoleTrigger>();
  holeTrigger->_toggleObject = flag;
  // Entering switches the flag object off and leaving switches it back on.
  holeTrigger->OnInstantSimTriggerEnter(ball);
  EXPECT_FALSE(flag->activeSelf());
  holeTrigger->OnInstantSimTriggerExit(ball, true);
  EXPECT_TRUE(flag->activeSelf());

  GameObject* gate = GameObject::Create("Gate");
  gate->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  gate->AddComponent<engine::AudioSource>()->clip = Clip("gate");
  auto* sound = gate->AddComponent<ExamplePlaySoundOnTrigger>();
  EXPECT_EQ(sound->Collider(), gate->GetComponent<engine::Collider>());  // the base set-up ran
  sound->OnPlaybackTriggerEnter(ball);
  ASSERT_EQ(audio->starts.size(), 1u);
  EXPECT_EQ(audio->starts[0].clip, "gate");

  // The capture has to exist before the hook runs, or the message would be missed.
  engine::LogCapture log;
  GameObject::Create("Water")->AddComponent<ExampleWaterTrigger>()->OnPlaybackCollisionEnter(ball);
  EXPECT_TRUE(log.Contains("**bloop** (ball in water)"));

  auto* bounds = GameObject::Create("Bounds")->AddComponent<OutOfBoundsTrigger>();
  // Entering must not request a stop. Checking the flag before and after the exit call shows that
  // leaving is what sets it.
  bounds->OnInstantSimTriggerEnter(ball);
  EXPECT_FALSE(simulator->IsSimStopRequested());
  bounds->OnInstantSimTriggerExit(ball, false);
  EXPECT_TRUE(simulator->IsSimStopRequested());
}

TEST_F(SimulatorExamplesTest, LeavingTheBoundsEndsTheSimulatedDrive) {
  FlatGround("Fairway");
  GameObject* go = GameObject::Create("Bounds");
  // The object stays inactive while it is built, so that it becomes active with its collider
  // already placed, sized and marked as a trigger.
  go->SetActive(false);
  go->transform()->SetPosition(Vector3(0, 25, 20));
  auto* box = go->AddComponent<engine::BoxCollider>();
  // Centred on (0, 25, 20), the box spans z from -10 to 50 and y from 0 to 50, so the drive starts
  // inside it and leaves through the face at z = 50.
  box->SetSize(Vector3(40, 50, 60));
  box->SetIsTrigger(true);
  go->AddComponent<OutOfBoundsTrigger>();
  go->SetActive(true);
  auto result = Run(Drive(60, 12, 2800, 0, 0, OnGround(0, 0)));
  ASSERT_TRUE(result && !result->Snapshots.empty());
  const float z = result->Snapshots.back().Position.z;
  EXPECT_GT(z, 49);  // just past the box's far face
  EXPECT_LT(z, 56);
}

TEST_F(SimulatorExamplesTest, ThePlaybackBallClearsItsTrailAtEachStart) {
  GameObject* ball = GameObject::Create("Ball");
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  // The trail needs points beforehand, otherwise a count of 0 at the end would prove nothing.
  trail->AddPosition(Vector3(0, 0, 0));
  trail->AddPosition(Vector3(0, 0, 5));
  ball->AddComponent<PlaybackBall>()->Trail = trail;
  SimulationResult sim;
  ball->GetComponent<PlaybackBall>()->OnSimPlaybackStart(sim);
  EXPECT_EQ(trail->positionCount(), 0);
}

// A UI document of the ten elements, each holding a "Value" text (deeper than a direct child).
engine::Transform* MetricsDocument() {
  GameObject* document = GameObject::Create("Document");
  document->AddComponent<engine::RectTransform>();
  for (const char* name : ExampleMetricsVisualizer::ElementNames) {
    GameObject* element = GameObject::Create(name, document->transform());
    GameObject* row = GameObject::Create("Row", element->transform());
    GameObject::Create("Value", row->transform())->AddComponent<engine::Text>()->SetText("-");
  }
  return document->transform();
}

TEST_F(SimulatorExamplesTest, TheMetricsReadOutFollowsTheCurrentPlayback) {
  FlatGround("Fairway");
  auto* provider = GameObject::Create("Playbacks")->AddComponent<SimPlaybackEngineProvider>();
  auto* visualizer = GameObject::Create("Metrics")->AddComponent<ExampleMetricsVisualizer>();
  visualizer->_uiDocument = MetricsDocument();
  // The document is assigned after AddComponent has returned, so a frame is run before the labels
  // are looked up.
  Frames(1);
  // Later lines use these labels without a null check, so a missing one must end the test here.
  for (const char* name : ExampleMetricsVisualizer::ElementNames) ASSERT_TRUE(visualizer->ValueLabel(name)) << name;

  auto first = Run(Drive(60, 12, 2800, 0, 0, OnGround(0, 0)));
  engine::Transform* ball = GameObject::Create("Ball")->transform();
  SimPlaybackEngine* playback = provider->PlayOneShot(first, ball);
  ASSERT_EQ(visualizer->CurrentPlayback(), playback);
  Frames(90);  // 1.5 s into the flight
  // Expected texts come from the playback's own current snapshot, so the test does not depend on
  // exact flight numbers.
  const auto metrics = first->GetMetricsAtSnapshot(playback->CurrentSnapshot());
  EXPECT_EQ(visualizer->ValueLabel("Duration")->text(), Shared::NumberPattern::Format(metrics->Duration, "0.0"));
  EXPECT_EQ(visualizer->ValueLabel("CarryApexDuration")->text(),
            Shared::NumberPattern::Format(metrics->CarryApexDuration, "0.0"));
  EXPECT_EQ(visualizer->ValueLabel("TotalDistance")->text(), Shared::NumberPattern::Format(metrics->TotalDistance, "0"));
  EXPECT_EQ(visualizer->ValueLabel("ApexHeight")->text(), Shared::NumberPattern::Format(metrics->ApexHeight, "0"));
  // Guards against a playback that never moved, where both sides of the comparison above would
  // read "0".
  EXPECT_NE(visualizer->ValueLabel("TotalDistance")->text(), "0");

  // A second playback takes over; the first one's updates no longer reach the labels.
  auto putt = Run(Putt(1.0f, 0, OnGround(50, 50)));
  SimPlaybackEngine* second = provider->PlayOneShot(putt, GameObject::Create("Ball2")->transform());
  ASSERT_EQ(visualizer->CurrentPlayback(), second);
  Frames(2);
  // The putt stays low enough to round to 0, while the drive would still be writing its own apex
  // height if it were connected.
  EXPECT_EQ(visualizer->ValueLabel("ApexHeight")->text(), "0");
  // The visualizer goes away while playbacks are running, so later updates must not reach the
  // destroyed component.
  GameObject::DestroyImmediate(visualizer->gameObject());
  Frames(2);  // playbacks go on without it
}

TEST_F(SimulatorExamplesTest, TheStimpmeterShowsFeetAndTheSetting) {
  auto* stimp = GameObject::Create("Stimpmeter")->AddComponent<Stimpmeter>();
  stimp->_exitPoint = GameObject::Create("Exit")->transform();
  stimp->_measurePoint = GameObject::Create("Measure")->transform();
  // The exit point stays at the origin, which makes the measured distance exactly 3.
  stimp->_measurePoint->SetPosition(Vector3(0, 0, 3));
  stimp->_measurementLabel = GameObject::Create("Measurement")->AddComponent<engine::TextMesh>();
  stimp->_settingsLabel = GameObject::Create("Setting")->AddComponent<engine::TextMesh>();
  Shared::EnvironmentSettings::SetStimpSpeed(10.5f);
  Frames(1);
  EXPECT_EQ(stimp->_measurementLabel->text(), "9.84'");  // 3 m x 3.281 = 9.843
  EXPECT_EQ(stimp->_settingsLabel->text(), "Stimp Speed set to: 10.5");
}

}  // namespace
}  // namespace Talvik::Test
