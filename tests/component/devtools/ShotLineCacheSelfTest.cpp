/*
 * Runs the shot line cache's self-check component next to a stored practice line and confirms that
 * it removes only its own lines. The cache writes to a temporary data folder, so both the memory
 * and the files can be compared afterwards.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "fixtures/TempDir.h"
#include "src/devtools/ShotLineCacheTest.h"
#include "src/modes/training/TrainingModeShotLineCache.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::TrainingModeShotLine;
using GameModes::Training::TrainingModeShotLineCache;

class ShotLineCacheSelfTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::DataFolder::SetRoot(data.Path());
  }
  fixtures::TempDir data;
};

TEST_F(ShotLineCacheSelfTest, ItChecksItsThreeLinesAndLeavesAPracticesLinesInPlace) {
  auto* go = engine::GameObject::Create("Cache");
  auto* cache = go->AddComponent<TrainingModeShotLineCache>();
  // Stored before the self-check starts, as a line from a real practice would be, so a check that
  // cleared the whole cache would be noticed.
  cache->AddShotLine("practice-shot-7", std::make_shared<TrainingModeShotLine>(
                                            std::vector<engine::Vector3>{{0, 0, 0}, {1, 2, 3}}, engine::Color(1, 1, 0, 1)));
  engine::LogCapture log;
  go->AddComponent<GameModes::Training::Test::ShotLineCacheTest>();
  // The self-check does its work within this one frame.
  Frames(1);
  EXPECT_TRUE(log.Contains("Retrieved the green line. Deleting now."));
  EXPECT_TRUE(log.Contains("Shot line with color RGBA(1.000, 0.000, 0.000, 1.000) retrieved"));
  EXPECT_TRUE(log.Contains("Shot line with color RGBA(0.000, 0.000, 1.000, 1.000) retrieved"));
  EXPECT_TRUE(log.Texts(engine::LogType::Error).empty());
  EXPECT_TRUE(cache->GetShotLine("practice-shot-7"));
  EXPECT_TRUE(engine::DataFolder::Exists("ShotLineCache/practice-shot-7.json"));
  for (const char* key : {"TestShotLine0", "TestShotLine1", "TestShotLine2"}) EXPECT_FALSE(cache->GetShotLine(key));
  // The exact listing also proves that the files of the three test lines are gone, not just their
  // entries in memory.
  EXPECT_EQ(engine::DataFolder::ListFiles("ShotLineCache"), std::vector<std::string>{"practice-shot-7.json"});
}

}  // namespace
}  // namespace Talvik::Test
