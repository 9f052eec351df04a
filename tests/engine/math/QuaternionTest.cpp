/*
 * Fixes the rotation conventions and the edge cases of the quaternion type. Expected rotations
 * come from simple axis turns, from Euler angles in degrees or from rotating a known vector. Most
 * comparisons accept either sign of a quaternion, since both describe one rotation, so sign and
 * exact components matter only where operator== is used. Degenerate inputs such as zero vectors,
 * opposite directions and gimbal lock have their own expectations, because the usual formulas
 * break down there.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::ExpectSameRotation;

TEST(QuaternionTest, PositiveRotationsFollowLeftHandedConvention) {
  // About up, +z turns toward +x; about right, +z turns toward -y; about forward, +x toward +y.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
  // The axis is normalised first, so its length does not change the angle.
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up() * 5.0f) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::identity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 60, 45}, {-20, 170, 80}, {75, -40, 200}};
  for (Vector3 e : angles) {
    // Products apply from right to left: the z turn written last acts first.
    Quaternion composite = Quaternion::AngleAxis(e.y, Vector3::up()) *
                           Quaternion::AngleAxis(e.x, Vector3::right()) *
                           Quaternion::AngleAxis(e.z, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(e), composite);
    Vector3 p(0.3f, -1.2f, 2.0f);
    // Turning the point one step at a time also checks that multiplying quaternions agrees with
    // applying them in sequence.
    Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::up()) *
                       (Quaternion::AngleAxis(e.x, Vector3::right()) *
                        (Quaternion::AngleAxis(e.z, Vector3::forward()) * p));
    ExpectNear(Quaternion::Euler(e) * p, stepwise, 1e-5f);
  }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // Negative inputs and whole turns come back wrapped: -30 reads as 330, and 450 as 90.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, -20, -10}, {330, 340, 350}},
      {{0, 0, 0}, {0, 0, 0}},
      {{45, 180, 270}, {45, 180, 270}},
      {{80, 350, 5}, {80, 350, 5}},
      {{0, 450, 0}, {0, 90, 0}},
      {{-89, 10, 20}, {271, 10, 20}},
      // x beyond 90 reads back as the equivalent (180 - x, y + 180, z + 180).
      {{120, 0, 0}, {60, 180, 180}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    // The limit is in degrees and wider than the default, because near x = 90 the sine is almost
    // flat and a tiny rounding error becomes a visible angle.
    ExpectNear(e, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      // The range is half open, so a full turn must read as 0 and not 360.
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Different angle triples can describe one rotation, so the angles read back must also rebuild
    // the original.
    ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
  }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockPutTurnIntoY) {
  // At x = 90 a z turn equals a y turn the other way; at x = -90 the same way.
  ExpectNear(Quaternion::Euler(90, 30, 10).eulerAngles(), Vector3(90, 20, 0), 2e-3f);
  // The turns combine as 30 - 10 = 20 above and 30 + 10 = 40 here, with z left at 0 and x = -90
  // reported as 270.
  ExpectNear(Quaternion::Euler(-90, 30, 10).eulerAngles(), Vector3(270, 40, 0), 2e-3f);
  ExpectNear(Quaternion::Euler(90, 0, 0).eulerAngles(), Vector3(90, 0, 0), 2e-3f);
  // 89.99 is just short of the lock, where switching to the special case too early or too late
  // would show. Only the rebuilt rotation is compared, as the angles are not unique.
  for (Vector3 in : {Vector3(90, 30, 10), Vector3(-90, 30, 10), Vector3(89.99f, 200, 70)}) {
    ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(in).eulerAngles()), Quaternion::Euler(in));
  }
}

TEST(QuaternionTest, LookRotation) {
  struct Case {
    Vector3 forward, up, euler;
  };
  // Looking downward is a positive x turn, so (0, -1, 1) gives 45. With up set to +x the roll is
  // -90, written as 270. The last case shows that the lengths of both vectors are ignored.
  const Case cases[] = {
      {Vector3::forward(), Vector3::up(), {0, 0, 0}},
      {Vector3::right(), Vector3::up(), {0, 90, 0}},
      {Vector3::back(), Vector3::up(), {0, 180, 0}},
      {Vector3(1, 0, 1), Vector3::up(), {0, 45, 0}},
      {Vector3(0, -1, 1), Vector3::up(), {45, 0, 0}},
      {Vector3::forward(), Vector3::right(), {0, 0, 270}},
      {Vector3(0, 0, 5), Vector3(0, 3, 0), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectSameRotation(q, Quaternion::Euler(c.euler));
    // This checks the viewing direction without relying on the Euler conversion.
    ExpectNear(q * Vector3::forward(), c.forward.normalized());
  }
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
  // The capture must exist before the call whose message it is to record.
  LogCapture cap;
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_TRUE(cap.Contains("Look rotation viewing vector is zero"));
  // Up parallel to forward: the plain turn from +z onto forward.
  Quaternion q = Quaternion::LookRotation(Vector3::up(), Vector3::up());
  // (-sin 45, 0, 0, cos 45) is a turn of -90 about +x. The sign is negative because a positive
  // turn would take +z down to -y.
  ExpectSameRotation(q, Quaternion(-std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)));
  ExpectNear(q * Vector3::forward(), Vector3::up());
  // A zero up vector gives no roll to aim for, so the result is again the direct turn.
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right(), Vector3::zero()),
                     Quaternion::FromToRotation(Vector3::forward(), Vector3::right()));
  // A NaN component yields identity, which keeps NaN out of later rotations.
  EXPECT_EQ(Quaternion::LookRotation(Vector3(NAN, 0, 1)), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotation) {
  // Inputs need not have unit length. For the opposite pairs the cross product is zero and gives
  // no axis, so another perpendicular one has to be chosen.
  const std::pair<Vector3, Vector3> cases[] = {
      {Vector3::forward(), Vector3::right()},
      {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
      {Vector3::up(), Vector3::up() * 4.0f},
      {Vector3::up(), Vector3::down()},            // opposite: any half turn that maps it
      {Vector3(1, 1, 0), Vector3(-1, -1, 0)},
      {Vector3(0.3f, -0.2f, 0.9f), Vector3(-0.3f, 0.2f, -0.9f)},
  };
  for (const auto& [from, to] : cases) {
    Quaternion q = Quaternion::FromToRotation(from, to);
    // A collapsed axis would show up here as a length other than 1.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    ExpectNear(q * from.normalized(), to.normalized(), 1e-5f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::up()), Quaternion::identity());
  // A zero vector has no direction to turn from, so no rotation is made.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
  // The turn is the shortest one: its axis is the cross product.
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                     Quaternion::AngleAxis(90, Vector3::up()));
}

TEST(QuaternionTest, SlerpLerpAndRotateTowards) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  // Without clamping, a factor of 2 carries the 90 degree turn on to 180.
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  ExpectSameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 10, 0), 0.5f), Quaternion::Euler(0, 5, 0));
  // b and -b are the same rotation: the short way is taken.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // Without a sign flip the path to negB would be the 270 degree way round, and its midpoint would
  // be -135 degrees instead of 45.
  ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Lerp(a, negB, 1.0f), b);
  // The third argument is the largest step in degrees: 30 covers a third of the way, and 120 stops
  // at b instead of passing it.
  ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
  ExpectSameRotation(Quaternion::RotateTowards(a, b, 120), b);
}

TEST(QuaternionTest, AngleInverseAndEquality) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // The difference is measured through zero, giving 20 and not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
  // The cosine of half this angle differs from 1 by about 4e-9, less than a float can show, so the
  // angle reads as exactly 0.
  EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(0, 0.01f, 0), Quaternion::identity()), 0.0f);
  Quaternion q = Quaternion::Euler(20, 30, 40);
  ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f);
  EXPECT_TRUE(q == q);
  // Equality looks at components, so the negated quaternion is unequal although it rotates the
  // same way.
  EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  // A zero quaternion cannot be scaled to unit length, so identity stands in for it.
  EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
  float angle;
  Vector3 axis;
  // The axis must come back as -z with +60, not as the equivalent +z with -60.
  Quaternion::AngleAxis(60, Vector3(0, 0, -1)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60.0f, 1e-3f);
  ExpectNear(axis, Vector3::back());
}

}  // namespace
}  // namespace engine
