/*
 * Pins how a keyframe curve is evaluated and edited. Curves are built from keys given as time,
 * value, incoming tangent and outgoing tangent, or from the factory functions, then sampled and
 * compared with hand-computed values. Interpolated samples use a tolerance, while clamped or held
 * samples must equal a key's value exactly. The last test edits the key list and reads it back by
 * index, so its calls depend on the order in which they run.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteBetweenKeys) {
  // Ease-out: leaves with slope 1, arrives with slope 0.
  AnimationCurve easeOut({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 0, 0)});
  // Ease-in: leaves flat, arrives with slope 1.
  AnimationCurve easeIn({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 1, 0)});
  // With flat tangents the cubic reduces to 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  struct Case {
    float t, easeOut, easeIn, smooth;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f},
      {0.25f, 0.296875f, 0.109375f, 0.15625f},
      {0.5f, 0.625f, 0.375f, 0.5f},
      {0.75f, 0.890625f, 0.703125f, 0.84375f},
      {1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(easeOut.Evaluate(c.t), c.easeOut, 1e-6f) << c.t;
    EXPECT_NEAR(easeIn.Evaluate(c.t), c.easeIn, 1e-6f) << c.t;
    EXPECT_NEAR(smooth.Evaluate(c.t), c.smooth, 1e-6f) << c.t;
  }
}

TEST(AnimationCurveTest, TangentsAreSlopesPerUnitTime) {
  // Over a segment two units long, slope 2 on both ends is the straight line.
  AnimationCurve line({Keyframe(0, 0, 0, 2), Keyframe(2, 4, 2, 0)});
  // Tangents must be scaled by the segment length: 0.5 is a quarter of the way, and 0.25 * 4 = 1.
  EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
  EXPECT_NEAR(line.Evaluate(1.0f), 2.0f, 1e-6f);
  AnimationCurve linear = AnimationCurve::Linear(1, 10, 5, 2);
  // The slope is (2 - 10) / (5 - 1) = -2, so one unit past the first key gives 10 - 2 = 8.
  EXPECT_NEAR(linear.Evaluate(2), 8.0f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(4.5f), 3.0f, 1e-5f);
  // Three keys: each segment uses its own pair.
  AnimationCurve three({Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 0)});
  // At a midpoint equal tangents cancel out, which leaves the mean of the two key values.
  EXPECT_NEAR(three.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(three.Evaluate(2.0f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, ClampedOutsideAndDegenerateCurves) {
  AnimationCurve curve = AnimationCurve::Linear(1, 10, 5, 2);
  EXPECT_EQ(curve.Evaluate(-100), 10.0f);
  EXPECT_EQ(curve.Evaluate(100), 2.0f);
  // A NaN time takes the first key's value, so it does not spread into the result.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(0), 7.0f);
  AnimationCurve same = AnimationCurve::Linear(3, 1, 3, 9);  // equal times: one key
  EXPECT_EQ(same.length(), 1);
  EXPECT_EQ(same.Evaluate(5), 1.0f);
  AnimationCurve constant = AnimationCurve::Constant(0, 1, 1);
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(constant.Evaluate(t), 1.0f);
  // An infinite tangent holds the left value (a step) instead of producing NaN.
  float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
  // The step ends at the right key itself, whose own value applies from there.
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueAndCopiesAreIndependent) {
  AnimationCurve curve;
  // AddKey returns the index where the key lands after sorting, so the second call also gives 0. A
  // time already present gives -1.
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 6), -1);
  ASSERT_EQ(curve.length(), 3);
  // The refused key must not overwrite the stored value 5.
  EXPECT_EQ(curve[1].value, 5.0f);
  AnimationCurve unsorted({Keyframe(2, 2), Keyframe(0, 0)});
  EXPECT_EQ(unsorted[0].time, 0.0f);

  AnimationCurve copy = curve;
  // The copy goes from times 0, 0.5, 1 to 0, 0.5, 2 and then to 0.5, 2, while the source keeps all
  // three.
  copy.MoveKey(2, Keyframe(2, 20));
  copy.RemoveKey(0);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[2].time, 1.0f);
  EXPECT_EQ(copy.length(), 2);
  EXPECT_EQ(copy[1].time, 2.0f);
  EXPECT_EQ(copy.MoveKey(0, Keyframe(2, 1)), 0);  // time taken: keeps 0.5
  EXPECT_EQ(copy[0].time, 0.5f);
  // An index out of range is reported as -1 by MoveKey and ignored by RemoveKey.
  EXPECT_EQ(copy.MoveKey(5, Keyframe(3, 1)), -1);
  copy.RemoveKey(-1);
  EXPECT_EQ(copy.length(), 2);
}

}  // namespace
}  // namespace engine
