#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "engine/core/Log.h"
#include "src/ballflight/effects/DecalPoolManager.h"
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/ballflight/effects/PlayParticles.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/shared/util/TerrainUtil.h"
#include "src/ballflight/wind/WindBySpeed.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/shared/util/PrefabPool.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"

namespace Talvik::Test {
namespace {

std::string ShippedShot(const char* name) {
  std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/demo/shots/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The harness scene on the bundled target range: a shot from the host is simulated, reported,
// and then flown by a new ball that comes to rest where the simulation stopped.
class PlaybackSceneTest : public SimTest {
 protected:
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
  }
  Scenes::PlaybackShotDriver* Load();
};

Scenes::PlaybackShotDriver* PlaybackSceneTest::Load() {
  engine::PackagedFiles::Shutdown();
  engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  Scenes::RegisterAll();
  if (!engine::Runtime::Start(Scenes::FirstSceneName)) {
    ADD_FAILURE() << "the first scene did not start";
    return nullptr;
  }
  Frames(1);
  SampleHole::Open(_zip);  // the sample's password, after the first scene wired the host's
  _zip.reset();
  bool loaded = false;
  auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
  engine::SceneManager::LoadScene(Scenes::PlaybackSceneName);
  Frames(2);
  auto* driver = engine::GameObject::Find("Playback")->GetComponent<Scenes::PlaybackShotDriver>();
  EXPECT_NE(driver, nullptr);
  for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
  Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
  EXPECT_TRUE(loaded);
  return loaded ? driver : nullptr;
}

TEST_F(PlaybackSceneTest, AShotIsReportedThenPlayedBackToWhereTheSimulationStopped) {
  Scenes::PlaybackShotDriver* driver = Load();
  ASSERT_NE(driver, nullptr);

  host.calls.clear();
  engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot("driver.json"));
  Frames(1);
  ASSERT_TRUE(driver->LastResult);
  const auto notes = host.Notifications();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back().rfind("ShotSimulationDidFinish=", 0), 0u);
  EXPECT_NE(notes.back().find("\"unityShotDataDTO\":{"), std::string::npos);

  Features::Ball::GolfBall* ball = driver->balls->CurrentBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(driver->playbacks->AreAnyPlaybacksActive());
  const float duration = driver->LastResult->Duration;
  Frames(static_cast<int>(duration * 60.0f / 2));
  EXPECT_TRUE(driver->playbacks->AreAnyPlaybacksActive());
  EXPECT_GT(ball->Trail()->positionCount(), 10);
  Frames(static_cast<int>(duration * 60.0f / 2) + 10);
  EXPECT_FALSE(driver->playbacks->AreAnyPlaybacksActive());
  EXPECT_LT(engine::Vector3::Distance(ball->transform()->position(), driver->LastResult->Snapshots.back().Position),
            1e-4f);
}

// Each ball's impact effects play into the hole mixer's own groups through the scene's pool and
// parent; the rush of air rides on the ball and is gone by the end of the carry.
TEST_F(PlaybackSceneTest, BallsCarryWiredEffectsAndTheWindFollowsTheCarry) {
  engine::Audio::SetDevice(std::make_unique<engine::NullAudioDevice>());
  Scenes::PlaybackShotDriver* driver = Load();
  ASSERT_NE(driver, nullptr);
  engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot("driver.json"));
  Frames(1);
  ASSERT_TRUE(driver->LastResult);
  Features::Ball::GolfBall* ball = driver->balls->CurrentBall();
  ASSERT_NE(ball, nullptr);
  auto* fx = ball->gameObject()->GetComponent<Features::Effects::ImpactFX>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->PfxParent.get(), engine::GameObject::Find(Scenes::PlaybackEffects::ParticleParentName)->transform());
  EXPECT_EQ(fx->BallImpactAudioSourcePool.get(), engine::GameObject::Find(Scenes::PlaybackEffects::AudioPoolName)
                                                     ->GetComponent<Shared::PrefabPool>());
  ASSERT_NE(fx->CurrentImpactFx(), nullptr);
  for (auto* group : {fx->CurrentImpactFx()->BallImpactAudioMixerGroup, fx->CurrentImpactFx()->ClubHitAudioMixerGroup}) {
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->parent(), nullptr);
    EXPECT_EQ(group->parent()->name(), "Master");
  }

  auto* wind = engine::GameObject::Find(Scenes::PlaybackEffects::BallWindName)
                   ->GetComponent<Features::Wind::WindBySpeed>();
  ASSERT_NE(wind, nullptr);
  const auto& metrics = *driver->LastResult->Metrics;
  ASSERT_GT(metrics.CarryDuration, 2.0f);
  Frames(60);  // a second into the flight: fast and loud
  EXPECT_GT(wind->currentVolume(), 0.5f);
  EXPECT_LT(engine::Vector3::Distance(wind->transform()->position(), ball->transform()->position()), 2.0f);
  Frames(static_cast<int>(metrics.CarryDuration * 60.0f) - 60 + 15);
  EXPECT_LT(wind->currentVolume(), 0.1f);
}

// The divot effects the developer keys play: on the fairway in front of the tee a divot decal
// lies on the ground, a clump flies and comes down on the turf, and the grass bits burst.
TEST_F(PlaybackSceneTest, ADivotOnTheFairwayLeavesADecalAndAClumpThatLandsOnTheTurf) {
  Scenes::PlaybackShotDriver* driver = Load();
  ASSERT_NE(driver, nullptr);
  engine::LogCapture log;
  auto* fx = engine::GameObject::Find(Scenes::PlaybackEffects::DivotEffectsName)
                 ->GetComponent<Features::Effects::PlayParticles>();
  ASSERT_NE(fx, nullptr);
  const engine::Vector3 tee = driver->holeMap->TeeBoxes()->Item(0)->position();
  const engine::Vector3 spot = tee + engine::Vector3(0, 0, 40);
  const float ground = Shared::TerrainUtil::SampleTerrainHeight(spot, tee.y);
  fx->transform()->SetPosition(engine::Vector3(spot.x, ground + 0.05f, spot.z));
  fx->PlayAll();
  EXPECT_EQ(fx->surfaceName, "Grass");
  const auto& decals = Features::Effects::DivotDecalPoolManager::Instance()->pool();
  ASSERT_TRUE(decals[0].go && decals[0].go->activeSelf());
  EXPECT_NEAR(decals[0].go->transform()->position().y, ground + 0.02f, 0.05f);
  EXPECT_TRUE(fx->gameObject()->FindChild("VFX_Grass")->activeSelf());
  const auto& clumps = Features::Effects::Divot_Clumps_Pool_Manager::Instance()->pool();
  ASSERT_TRUE(clumps[0].go && clumps[0].go->activeSelf());
  Frames(120);
  const engine::Vector3 at = clumps[0].go->transform()->position();
  EXPECT_NEAR(at.y, Shared::TerrainUtil::SampleTerrainHeight(at, at.y + 5), 0.1f);
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("[PlayParticles]"), std::string::npos) << line;
}

}  // namespace
}  // namespace Talvik::Test
