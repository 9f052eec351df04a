#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostMessages.h"
#include "src/ballflight/ball/GolfBallManager.h"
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
class PlaybackSceneTest : public SimTest {};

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

}  // namespace
}  // namespace Talvik::Test
