/*
 * Feeds the gauge frames of known length and checks the mean of its samples and the angle of its
 * needles. A sample is the frame time or, for an FPS gauge, its inverse, and the dial maps it to
 * an angle between 180 and 0 degrees. The later cases make the divisors zero.
 */
#include <gtest/gtest.h>

#include <limits>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "src/devtools/MetricsGauge.h"

namespace Talvik::Test {
namespace {

using Developer::GaugeMetric;
using Developer::MetricsGauge;

class MetricsGaugeTest : public ComponentTest {};

TEST_F(MetricsGaugeTest, NeedlesFollowTheDialAndDegenerateDialsOrFramesDivideByNothing) {
  auto* go = engine::GameObject::Create("Gauge");
  // The needles are assigned before the gauge is activated.
  go->SetActive(false);
  auto* gauge = go->AddComponent<MetricsGauge>();
  gauge->_smoothNeedle = engine::GameObject::Create("Smooth", go->transform())->transform();
  gauge->_immediateNeedle = engine::GameObject::Create("Now", go->transform())->transform();
  go->SetActive(true);
  EXPECT_FLOAT_EQ(gauge->NeedleAngle(0.015f), 180);
  EXPECT_FLOAT_EQ(gauge->NeedleAngle(0.05f), 0);
  EXPECT_FLOAT_EQ(gauge->NeedleAngle(1.0f), 0);  // clamped
  // 0.0325 lies halfway between 0.015 and 0.05, so the needle stands at 90 degrees.
  Frames(3, 0.0325f);
  EXPECT_NEAR(gauge->MeanOfSamples(), 0.0325f, 1e-6f);
  EXPECT_NEAR(gauge->_immediateNeedle->localEulerAngles().z, 90, 0.01f);

  // A dial without width has no fraction to compute; values, NaN included, give the resting angle
  // of 180.
  gauge->_dialMax = gauge->_dialMin;
  EXPECT_FLOAT_EQ(gauge->NeedleAngle(0.03f), 180);
  EXPECT_FLOAT_EQ(gauge->NeedleAngle(std::numeric_limits<float>::quiet_NaN()), 180);

  // An FPS gauge over frames of no time and one with no samples stay still and finite.
  auto* fpsObject = engine::GameObject::Create("Fps");
  fpsObject->SetActive(false);
  auto* fps = fpsObject->AddComponent<MetricsGauge>();
  fps->_gaugeMetric = GaugeMetric::FPS;
  fpsObject->SetActive(true);
  auto* emptyObject = engine::GameObject::Create("Empty");
  emptyObject->SetActive(false);
  auto* empty = emptyObject->AddComponent<MetricsGauge>();
  // No samples means no mean to divide for, and the result is 0.
  empty->_sampleCount = 0;
  emptyObject->SetActive(true);
  Frames(2, 0.0f);
  EXPECT_EQ(fps->MeanOfSamples(), 0.0f);
  EXPECT_EQ(empty->MeanOfSamples(), 0.0f);
  Frames(2, 0.02f);
  // 1 / 0.02 = 50. The two frames of no time left no samples: counted as zeros, they would pull
  // the mean down to 25.
  EXPECT_FLOAT_EQ(fps->MeanOfSamples(), 50);
}

}  // namespace
}  // namespace Talvik::Test
