/*
 * Feeds logged shot lines to the replay component and checks that it simulates a line once and
 * survives bad input. A test sets the JSON text, calls ParseShot and then looks at the stored
 * result and the simulation counter.
 */
#include <gtest/gtest.h>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Debug.h"
#include "src/devtools/ReplayShotLog.h"

namespace Talvik::Test {
namespace {

using Developer::ReplayShotLog;

constexpr const char* kLine =
    R"({"ballSpeed_mps":60,"targetHeading_deg":2,"targetHeading_distance":160,"relativeHeading_deg":0,)"
    R"("elevationAngle_deg":12,"spinAxis_deg":0,"totalSpin_rpm":2800,"globalId":0,"holeNumber":0,)"
    R"("ballPosition":"0, 0.021336, 0, 7","targetPosition":null,"airDensity":1.225,"windVelocity_mps":"0, 0, 0"})";

class ReplayShotLogTest : public SimTest {
 protected:
  void TearDown() override {
    engine::Debug::ClearLines();
    SimTest::TearDown();
  }
};

TEST_F(ReplayShotLogTest, ALineIsSimulatedOnceAndABadOneKeepsThePreviousResult) {
  FlatGround("Fairway");
  auto* replay = engine::GameObject::Create("ReplayShotLog")->AddComponent<ReplayShotLog>();
  replay->_shotLogJson = kLine;
  replay->ParseShot();
  // The text has not changed, so the second call keeps the first result and the counter stays at
  // 1.
  replay->ParseShot();
  EXPECT_EQ(replay->SimulationCount(), 1);
  ASSERT_TRUE(replay->SimResult());
  const auto first = replay->SimResult();
  EXPECT_GT(first->Metrics->CarryDistance, 100);
  EXPECT_FLOAT_EQ(first->Metrics->StartPosition.y, 0.021336f);  // the fourth part is not read

  engine::LogCapture log;
  // Three different failures: text that is not JSON, a position with two parts, and an object
  // without the needed fields. Each logs one error and leaves the same result object in place.
  for (const char* bad : {"not json", R"({"ballPosition":"1, 2","windVelocity_mps":"0, 0, 0"})", "{}"}) {
    replay->_shotLogJson = bad;
    replay->ParseShot();
    EXPECT_EQ(replay->SimResult(), first) << bad;
  }
  EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 3u);
  EXPECT_EQ(replay->SimulationCount(), 1);
}

}  // namespace
}  // namespace Talvik::Test
