/*
 * Drives the playback scene from a host message to a ball at rest and checks the stages against
 * the simulation's own result. Load() starts the runtime, opens the sample and returns the scene's
 * shot driver; the shot tests then enqueue a shipped shot as the host would, step frames, and read
 * the driver's last result, current ball and active playbacks. Time is counted at 60 frames a
 * second, so waits are worked out from the result's durations. Two tests send no shot: one plays
 * the divot effects directly, the other checks the cups built from the pins and raises the
 * finished event again to see them replaced.
 */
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
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/effects/DecalPoolManager.h"
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/ballflight/effects/PlayParticles.h"
#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/ballflight/wind/WindBySpeed.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/environment/terrain/Greens.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/PlaybackEffects.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/PrefabPool.h"
#include "src/shared/util/TerrainUtil.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"

namespace Talvik::Test {
namespace {

// Reads the whole file as text. A file that cannot be opened gives an empty string and no failure
// here, so a mistyped name surfaces only in the caller's checks.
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
  // The password source is static and set during Load(), so it is cleared before the next test.
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
  }
  Scenes::PlaybackShotDriver* Load();
  // Runs `start`, then frames until the hole map reports a finished load.
  template <class F>
  bool WaitForLoad(F&& start) {
    bool loaded = false;
    // Added before `start` runs, so even a finish raised inside `start` is seen.
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    start();
    // Ends at the event or after 600 frames, ten seconds of play, whichever comes first; after a
    // timeout the method returns false.
    for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
    // The handler refers to the local `loaded`, so it must not stay subscribed past this call.
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    Frames(1);  // the assemblies start and conform their cups
    return loaded;
  }
};

// Returns null whenever a stage fails, and has recorded a test failure by then, so a caller needs
// only to assert on the pointer.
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
  const bool loaded = WaitForLoad([] { engine::SceneManager::LoadScene(Scenes::PlaybackSceneName); });
  EXPECT_TRUE(loaded);
  engine::GameObject* playback = engine::GameObject::Find("Playback");
  auto* driver = playback ? playback->GetComponent<Scenes::PlaybackShotDriver>() : nullptr;
  EXPECT_NE(driver, nullptr);
  // A driver found in a scene whose hole map did not finish is withheld, because the tests rely on
  // the terrain, pins and tees.
  return loaded ? driver : nullptr;
}

TEST_F(PlaybackSceneTest, AShotIsReportedThenPlayedBackToWhereTheSimulationStopped) {
  Scenes::PlaybackShotDriver* driver = Load();
  ASSERT_NE(driver, nullptr);

  // Drops the calls made during loading, so the notifications read below belong to this shot.
  host.calls.clear();
  engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot("driver.json"));
  // The message waits in the queue until a frame runs. That one frame delivers it, simulates the
  // whole shot and starts the playback, so the result is complete before the ball has flown.
  Frames(1);
  ASSERT_TRUE(driver->LastResult);
  const auto notes = host.Notifications();
  ASSERT_FALSE(notes.empty());
  // Finding the prefix at position 0 makes this a "starts with" test; the report must also be the
  // latest notification.
  EXPECT_EQ(notes.back().rfind("ShotSimulationDidFinish=", 0), 0u);
  EXPECT_NE(notes.back().find("\"unityShotDataDTO\":{"), std::string::npos);

  Features::Ball::GolfBall* ball = driver->balls->CurrentBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(driver->playbacks->AreAnyPlaybacksActive());
  const float duration = driver->LastResult->Duration;
  // Half the flight. A duration of 6.05 seconds gives 181.5, cut to 181 frames, so two halves make
  // 362 of the 363 needed; the ten extra frames further down cover that loss.
  Frames(static_cast<int>(duration * 60.0f / 2));
  EXPECT_TRUE(driver->playbacks->AreAnyPlaybacksActive());
  EXPECT_GT(ball->Trail()->positionCount(), 10);
  Frames(static_cast<int>(duration * 60.0f / 2) + 10);
  EXPECT_FALSE(driver->playbacks->AreAnyPlaybacksActive());
  // The tolerance is tight because the ball has to end on the last snapshot itself, not merely
  // near it.
  EXPECT_LT(engine::Vector3::Distance(ball->transform()->position(), driver->LastResult->Snapshots.back().Position),
            1e-4f);
}

// A second shot sent while the first is still played ends the first playback before its ball
// goes: nothing is left playing on a removed ball, and the new ball plays to its own rest.
TEST_F(PlaybackSceneTest, ASecondShotDuringAPlaybackEndsItAndPlaysOnTheNewBall) {
  Scenes::PlaybackShotDriver* driver = Load();
  ASSERT_NE(driver, nullptr);
  engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot("driver.json"));
  // One second into the drive, which the next line confirms is still being played.
  Frames(60);
  ASSERT_TRUE(driver->playbacks->AreAnyPlaybacksActive());
  Features::Ball::GolfBall* first = driver->balls->CurrentBall();
  // Starts here so that the log holds only what the second shot and its change of ball bring
  // about.
  engine::LogCapture log;
  engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot("wedge.json"));
  Frames(2);
  Features::Ball::GolfBall* second = driver->balls->CurrentBall();
  ASSERT_NE(second, nullptr);
  // `first` may be destroyed by now, so it is compared as an address and never dereferenced.
  EXPECT_NE(second, first);
  const auto playing = driver->playbacks->ActivePlaybacks();
  // Exactly one: the drive's playback has ended and does not run beside the new one. It has to be
  // an assertion, as the next line reads the first element.
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->Ball(), second->transform());
  // LastResult now belongs to the wedge shot, so both the wait and the resting point are those of
  // the second ball.
  Frames(static_cast<int>(driver->LastResult->Duration * 60.0f) + 10);
  EXPECT_FALSE(driver->playbacks->AreAnyPlaybacksActive());
  EXPECT_FALSE(log.Contains("_ball is null"));
  EXPECT_LT(engine::Vector3::Distance(second->transform()->position(), driver->LastResult->Snapshots.back().Position),
            1e-4f);
}

// Each ball's impact effects play into the hole mixer's own groups through the scene's pool and
// parent; the rush of air rides on the ball and is gone by the end of the carry.
TEST_F(PlaybackSceneTest, BallsCarryWiredEffectsAndTheWindFollowsTheCarry) {
  // Set before the scene loads, so its sounds go to a device that needs no audio hardware.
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
  // A parent named "Master" shows that each group sits inside a mixer and is not a loose group
  // made for the ball.
  for (auto* group : {fx->CurrentImpactFx()->BallImpactAudioMixerGroup, fx->CurrentImpactFx()->ClubHitAudioMixerGroup}) {
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->parent(), nullptr);
    EXPECT_EQ(group->parent()->name(), "Master");
  }

  auto* wind = engine::GameObject::Find(Scenes::PlaybackEffects::BallWindName)
                   ->GetComponent<Features::Wind::WindBySpeed>();
  ASSERT_NE(wind, nullptr);
  const auto& metrics = *driver->LastResult->Metrics;
  // A precondition for the two samples below: the first is taken one second in and must fall well
  // inside the carry.
  ASSERT_GT(metrics.CarryDuration, 2.0f);
  Frames(60);  // a second into the flight: fast and loud
  EXPECT_GT(wind->currentVolume(), 0.5f);
  // A ball moving at 60 units a second covers one unit a frame, so this limit leaves the wind
  // about two frames of lag at that speed.
  EXPECT_LT(engine::Vector3::Distance(wind->transform()->position(), ball->transform()->position()), 2.0f);
  // Runs to about a quarter of a second after landing. A carry of 6.5 seconds gives 390 - 60 + 15
  // = 345 more frames.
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
  // The effects must be in place before PlayAll, because the surface and the spot for the decal
  // follow from where they stand.
  fx->transform()->SetPosition(engine::Vector3(spot.x, ground + 0.05f, spot.z));
  fx->PlayAll();
  EXPECT_EQ(fx->surfaceName, "Grass");
  // Nothing has been played in this scene yet, so the first divot takes the pool's first slot; the
  // same holds for the clumps below.
  const auto& decals = Features::Effects::DivotDecalPoolManager::Instance()->pool();
  ASSERT_TRUE(decals[0].go && decals[0].go->activeSelf());
  // The decal is expected slightly above the turf; anything from 0.03 below the ground to 0.07
  // above it passes.
  EXPECT_NEAR(decals[0].go->transform()->position().y, ground + 0.02f, 0.05f);
  EXPECT_TRUE(fx->gameObject()->FindChild("VFX_Grass")->activeSelf());
  const auto& clumps = Features::Effects::Divot_Clumps_Pool_Manager::Instance()->pool();
  ASSERT_TRUE(clumps[0].go && clumps[0].go->activeSelf());
  // Two seconds, enough for the clump to come down.
  Frames(120);
  const engine::Vector3 at = clumps[0].go->transform()->position();
  // The ground is sampled again under the clump, since it lands away from the spot where it was
  // thrown up and the turf may be higher or lower there.
  EXPECT_NEAR(at.y, Shared::TerrainUtil::SampleTerrainHeight(at, at.y + 5), 0.1f);
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("[PlayParticles]"), std::string::npos) << line;
}

TEST_F(PlaybackSceneTest, EveryLoadGivesOneCupPerPinWithTheFirstActiveAndReplacesTheEarlierCups) {
  Scenes::PlaybackShotDriver* driver = Load();
  ASSERT_NE(driver, nullptr);
  engine::GameObject* object = engine::GameObject::Find("ScoringAreas");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->transform()->position(), engine::Vector3());
  auto* areas = object->GetComponent<Features::Scoring::ScoringAreas>();
  ASSERT_NE(areas, nullptr);
  EXPECT_EQ(Features::Scoring::ScoringAreasProvider::Instance(), areas);

  const auto pins = driver->holeMap->Pins()->Enumerate();
  ASSERT_FALSE(pins.empty());
  ASSERT_EQ(areas->Holes().size(), pins.size());
  EXPECT_EQ(areas->ActiveHoleIndex(), 0);
  // Cups and pins share one order, so index i means the same hole in both lists. With three pins
  // the active states read true, false, false.
  for (std::size_t i = 0; i < pins.size(); ++i) {
    EXPECT_LT(engine::Vector3::Distance(areas->Holes()[i]->transform()->position(), pins[i]->position()), 1e-4f);
    EXPECT_EQ(areas->Holes()[i]->_hole->gameObject()->activeSelf(), i == 0);
    ASSERT_NE(areas->Holes()[i]->_flagIcon, nullptr);
    EXPECT_EQ(areas->Holes()[i]->_flagIcon->name(), "FlagIcon");
  }
  const engine::Vector4 shaderPin =
      Shared::ShaderGlobalsStore::Instance().GetVector(Shared::ShaderGlobalsUtil::PinPosition);
  EXPECT_NEAR(shaderPin.x, pins[0]->position().x, 1e-4f);
  EXPECT_NEAR(shaderPin.z, pins[0]->position().z, 1e-4f);
  engine::MeshRenderer* green = driver->holeMap->Terrain()->GetGreens()->GetMeshRenderer(0);
  ASSERT_NE(green, nullptr);
  engine::MaterialPropertyBlock block;
  green->GetPropertyBlock(block);
  // This vector packs the pin's ground position into its first two components, so world z is found
  // in y, unlike the shader global above, which keeps it in z.
  const engine::Vector4 hole = block.GetVector(engine::Shader::PropertyToID("_LocalHolePos"));
  EXPECT_NEAR(hole.x, pins[0]->position().x, 1e-4f);
  EXPECT_NEAR(hole.y, pins[0]->position().z, 1e-4f);

  // Copied as Refs before the rebuild because a Ref tests false once its object is destroyed,
  // which a raw pointer could not show.
  std::vector<engine::Ref<Features::Scoring::FlagAndHole>> first(areas->Holes().begin(), areas->Holes().end());
  // The hole map takes one load per scene; its finished event is what the cups follow.
  Scenes::HoleMapChannel()->RaiseOnLoadHoleMapFinished();
  // The old cups are gone and the new ones built within this frame.
  Frames(1);
  for (const auto& old : first) EXPECT_FALSE(old);
  // The count must not grow: three pins still give three cups after a second event, not six.
  EXPECT_EQ(areas->Holes().size(), pins.size());
  EXPECT_EQ(areas->Holes()[0]->_hole->gameObject()->activeSelf(), true);
  Features::HoleMap::HoleMapUtil::SetPasswordSource({});
}

}  // namespace
}  // namespace Talvik::Test
