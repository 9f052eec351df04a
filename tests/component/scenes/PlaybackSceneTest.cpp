#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/ballflight/ball/GolfBallManager.h"
#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/terrain/Greens.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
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
  // Runs `start`, then frames until the hole map reports a finished load.
  template <class F>
  bool WaitForLoad(F&& start) {
    bool loaded = false;
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    start();
    for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    Frames(1);  // the assemblies start and conform their cups
    return loaded;
  }
};

TEST_F(PlaybackSceneTest, AShotIsReportedThenPlayedBackToWhereTheSimulationStopped) {
  engine::PackagedFiles::Shutdown();
  engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  Scenes::RegisterAll();
  ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
  Frames(1);
  SampleHole::Open(_zip);  // the sample's password, after the first scene wired the host's
  _zip.reset();
  bool loaded = false;
  auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
  engine::SceneManager::LoadScene(Scenes::PlaybackSceneName);
  Frames(2);
  auto* driver = engine::GameObject::Find("Playback")->GetComponent<Scenes::PlaybackShotDriver>();
  ASSERT_NE(driver, nullptr);
  for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
  Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
  ASSERT_TRUE(loaded);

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
  Features::HoleMap::HoleMapUtil::SetPasswordSource({});
}

TEST_F(PlaybackSceneTest, EveryLoadGivesOneCupPerPinWithTheFirstActiveAndReplacesTheEarlierCups) {
  engine::PackagedFiles::Shutdown();
  engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  Scenes::RegisterAll();
  ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
  Frames(1);
  SampleHole::Open(_zip);
  _zip.reset();
  ASSERT_TRUE(WaitForLoad([] { engine::SceneManager::LoadScene(Scenes::PlaybackSceneName); }));
  auto* driver = engine::GameObject::Find("Playback")->GetComponent<Scenes::PlaybackShotDriver>();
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
  const engine::Vector4 hole = block.GetVector(engine::Shader::PropertyToID("_LocalHolePos"));
  EXPECT_NEAR(hole.x, pins[0]->position().x, 1e-4f);
  EXPECT_NEAR(hole.y, pins[0]->position().z, 1e-4f);

  std::vector<engine::Ref<Features::Scoring::FlagAndHole>> first(areas->Holes().begin(), areas->Holes().end());
  // The hole map takes one load per scene; its finished event is what the cups follow.
  Scenes::HoleMapChannel()->RaiseOnLoadHoleMapFinished();
  Frames(1);
  for (const auto& old : first) EXPECT_FALSE(old);
  EXPECT_EQ(areas->Holes().size(), pins.size());
  EXPECT_EQ(areas->Holes()[0]->_hole->gameObject()->activeSelf(), true);
  Features::HoleMap::HoleMapUtil::SetPasswordSource({});
}

}  // namespace
}  // namespace Talvik::Test
