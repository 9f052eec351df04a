/*
 * Flies a drive over flat ground and checks how the end point test judges the distance between its
 * stop point and the expected one. Live update first records the simulated stop point as the
 * expectation. The test then shifts that point by a known amount and runs the check at the exact
 * limit and just below it, reading the verdict from the labels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Debug.h"
#include "src/devtools/EndPointUnitTests.h"

namespace Talvik::Test {
namespace {

using namespace Features::ShotSim::Test;
using engine::GameObject;

class EndPointUnitTestsTest : public SimTest {
 protected:
  // Drawn lines are global and would outlast the scene, so they are cleared after each test.
  void TearDown() override {
    engine::Debug::ClearLines();
    SimTest::TearDown();
  }
};

TEST_F(EndPointUnitTestsTest, TheBoundIsInclusiveAndTheLabelsSayPassOrFail) {
  FlatGround("Fairway");
  auto* check = GameObject::Create("Drive")->AddComponent<DriveEndPointUnitTest>();
  check->_startPosition = GameObject::Create("Start")->transform();
  // Raised by one ball radius, so the ball rests on the ground instead of starting half sunk in
  // it.
  check->_startPosition->SetPosition({0, Constants::TypicalBallRadius, 0});
  check->_expectedStopPosition = GameObject::Create("Expected")->transform();
  check->_indicatorLabel = GameObject::Create("Indicator")->AddComponent<engine::TextMesh>();
  check->_deltaLabel = GameObject::Create("DeltaLabel")->AddComponent<engine::TextMesh>();
  auto& launch = *check->_launchParameters;
  launch.BallSpeed_mps = 50;
  launch.ElevationAngle_deg = 14;
  launch.SpinRate_rpm = 3000;
  launch.SpinAxis_deg = 0;
  launch.RelativeHeading_deg = 0;

  // Recording makes the current stop point the expectation.
  check->_liveUpdateShotTrail = true;
  Frames(1);
  // Recording stops here, so the expectation can be moved by hand.
  check->_liveUpdateShotTrail = false;
  const engine::Vector3 stop = check->_expectedStopPosition->position();
  EXPECT_GT(stop.z, 100);
  const engine::Vector3 expected = stop + engine::Vector3(0.5f, 0, 0);
  check->_expectedStopPosition->SetPosition(expected);
  // The measured distance, not a literal 0.5: adding 0.5 to a coordinate may round, and the bound
  // has to equal the delta exactly.
  check->_acceptableDelta = engine::Vector3::Distance(stop, expected);
  EXPECT_TRUE(check->ExecuteTest());
  EXPECT_EQ(check->_indicatorLabel->text(), "\nPASS");
  EXPECT_EQ(check->_indicatorLabel->color(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(check->_deltaLabel->text(), "Delta: 0.50000000");
  // The next smaller float, the least change that puts the same shot outside the bound.
  check->_acceptableDelta = std::nextafter(check->_acceptableDelta, 0.0f);
  EXPECT_FALSE(check->ExecuteTest());
  EXPECT_EQ(check->_indicatorLabel->text(), "\nFAIL");
  EXPECT_EQ(check->_indicatorLabel->color(), engine::Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace Talvik::Test
