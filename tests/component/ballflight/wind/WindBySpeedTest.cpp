#include "src/ballflight/wind/WindBySpeed.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::Wind::WindBySpeed;

class WindBySpeedTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
    engine::GameObject* go = engine::GameObject::Create("Wind");
    go->SetActive(false);
    wind = go->AddComponent<WindBySpeed>();
    wind->_resource = std::make_shared<engine::AudioClip>("wind", 1, 1000, std::vector<std::int16_t>(1000, 500));
    wind->_volumeSpeedRange = {0.0f, 10.0f};
    go->SetActive(true);
  }
  // Moves `step` metres along x each frame of dt and returns the target volume.
  float Move(float step, float dt) {
    wind->transform()->SetPosition(wind->transform()->position() + Vector3(step, 0, 0));
    wind->Step(dt);
    return wind->targetVolume();
  }
  void Playback(float carry, float apex) {
    Features::ShotSim::SimulationResult result;
    result.Metrics->CarryDuration = carry;
    result.Metrics->CarryApexDuration = apex;
    wind->OnCurrentPlaybackChanged(result);
  }
  WindBySpeed* wind = nullptr;
};

TEST_F(WindBySpeedTest, LoopPlaysSilentlyFromTheStartAndAStandingObjectStaysSilent) {
  ASSERT_TRUE(wind->audioSource());
  EXPECT_TRUE(wind->audioSource()->isPlaying());
  EXPECT_TRUE(wind->audioSource()->loop);
  Playback(6, 3);
  for (int i = 0; i < 30; ++i) Move(0, 0.1f);
  EXPECT_FLOAT_EQ(wind->currentSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(wind->currentVolume(), 0.0f);
}

TEST_F(WindBySpeedTest, FadeWindowFollowsTheCarry) {
  struct Case {
    float carry, apex;
    float at;
    float target;
  } cases[] = {
      {6, 3, 4.0f, 1.0f},    // before the window (w limited to 1 s: 5..6)
      {6, 3, 5.5f, 0.5f},
      {6, 3, 6.0f, 0.0f},
      {6, 5.8f, 5.5f, 1.0f},  // w raised to 0.5 s: 5.5..6
      {6, 5.8f, 5.75f, 0.5f},
      {0, 0, 0.1f, 0.0f},    // a putt: the window lies before the start
  };
  for (const auto& c : cases) {
    Playback(c.carry, c.apex);
    float target = 0;
    const float dt = 0.05f;
    int frames = static_cast<int>(std::lround(c.at / dt));
    for (int i = 0; i < frames; ++i) target = Move(1.0f, dt);  // measure 1/0.05 = 20: above the range
    EXPECT_NEAR(target, c.target, 1e-3f) << c.carry << " " << c.apex << " at " << c.at;
  }
}

TEST_F(WindBySpeedTest, MeasureDependsOnTheFrameTimeAndAZeroStepIsSkipped) {
  wind->_volumeSpeedRange = {0.0f, 100.0f};
  Playback(60, 30);
  // The same 20 m/s at 50 and at 25 frames a second.
  Move(0.4f, 0.02f);
  EXPECT_NEAR(wind->currentSpeed(), 8.0f, 1e-4f);
  Move(0.8f, 0.04f);
  EXPECT_NEAR(wind->currentSpeed(), 16.0f, 1e-4f);
  float before = wind->currentVolume();
  Move(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(wind->currentVolume(), before);
  EXPECT_NEAR(wind->currentSpeed(), 16.0f, 1e-4f);
}

}  // namespace
}  // namespace Talvik::Test

namespace Talvik::Test {
namespace {

// The provider's playback change restarts the fade from the new shot's carry; a cleared
// current playback keeps the last timing; a destroyed wind no longer listens.
TEST_F(WindBySpeedTest, FollowsTheProvidersCurrentPlayback) {
  auto* provider = engine::GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
  Frames(1);  // the wind subscribes when it starts
  auto shot = [](float carry, float apex) {
    auto sim = std::make_shared<Features::ShotSim::SimulationResult>();
    sim->Metrics->CarryDuration = carry;
    sim->Metrics->CarryApexDuration = apex;
    sim->Snapshots.emplace_back();
    sim->Snapshots.emplace_back().Time = 5.0f;
    return sim;
  };
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  auto drive = shot(6, 3), putt = shot(0, 0);
  provider->PlayOneShot(drive, ball->transform());
  EXPECT_FLOAT_EQ(Move(10, 1.0f), 1.0f);  // loud before the drive's fade window
  provider->PlayOneShot(putt, ball->transform());
  EXPECT_FLOAT_EQ(Move(10, 1.0f), 0.0f);
  provider->SetCurrentPlayback(nullptr);
  EXPECT_FLOAT_EQ(Move(10, 1.0f), 0.0f);

  engine::Object::DestroyImmediate(wind->gameObject());
  provider->PlayOneShot(drive, ball->transform());  // nobody left to tell
}

}  // namespace
}  // namespace Talvik::Test
