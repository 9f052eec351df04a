/*
 * Checks the bounce model that turns an incoming velocity and spin into outgoing ones. The first
 * tests cover its two corrections, to the restitution and to the critical angle, on their own. The
 * next one works a whole bounce in the plane of travel and requires the 3D version to reproduce it
 * along different headings. The rest check directions on the green and on tilted ground, and that
 * degenerate input yields no NaN. Angles of incidence are in degrees from the ground's normal, so
 * large ones are grazing.
 */
#include "src/ballflight/sim/PennerPhysics.h"

#include <gtest/gtest.h>

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::ShotSim::PennerPhysics;
using Features::ShotSim::TalvikPhysicsSurfaceProperties;
using Shared::TerrainType;

TalvikPhysicsSurfaceProperties Surface(TerrainType terrain, float friction = 0.4f, float angleC = 1.0f) {
  TalvikPhysicsSurfaceProperties s;
  s.Terrain = terrain;
  s.Friction = friction;
  s.AngleCModifier = angleC;
  return s;
}

TEST(PennerPhysicsTest, RestitutionFallsOffAtGrazingAnglesAndOnRoughButNeverBelowTheFloor) {
  // Restitution as a quadratic in impact speed, taken at 10 m/s: 0.51 - 0.375 + 0.0903 = 0.2253.
  const float atTen = 0.51f - 0.0375f * 10 + 0.000903f * 100;  // about 0.225
  struct Case {
    float e, thetaIn;
    TerrainType terrain;
    float expected;
  } cases[] = {
      {atTen, 30, TerrainType::Fairway, atTen},
      {atTen, 30, TerrainType::Rough, atTen * 0.55f},  // about 0.124, just above the floor
      {atTen, 30, TerrainType::Mulch, atTen * 0.55f},
      {0.3f, 55, TerrainType::Fairway, 0.12f},  // 0.095 from the angle rule, then the floor
      {0.3f, 55, TerrainType::Green, 0.3f},     // the green keeps the speed formula
      {0.3f, 65, TerrainType::Fairway, 0.12f},
      {0.05f, 20, TerrainType::Green, 0.12f},
      {0.12f, 30, TerrainType::Rough, 0.12f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PennerPhysics::AdjustCoefficientOfRestitution(c.e, c.thetaIn, c.terrain), c.expected, 1e-6f)
        << c.e << " " << c.thetaIn << " " << static_cast<int>(c.terrain);
}

TEST(PennerPhysicsTest, TheCriticalAngleFadesAtGrazingIncidenceLaterOnTheGreen) {
  struct Case {
    TerrainType terrain;
    float thetaIn, expected;
  } cases[] = {{TerrainType::Fairway, 30, 10},  {TerrainType::Fairway, 65, 5}, {TerrainType::Fairway, 75, 0},
               {TerrainType::Green, 65, 10},    {TerrainType::Green, 72.5f, 5.5f}, {TerrainType::Green, 85, 1}};
  // Fairway drops to 0, while the green stops at 1 and starts fading later: at 65 degrees it still
  // has the full 10, and 5.5 at 72.5 degrees is midway between 10 and 1.
  for (const Case& c : cases)
    EXPECT_NEAR(PennerPhysics::AdjustThetaC(c.terrain, 10.0f, c.thetaIn, 20.0f), c.expected, 1e-5f) << c.thetaIn;
}

// 20 m/s at 45 degrees onto flat fairway with 300 rad/s of backspin: the ball leaves rolling.
TEST(PennerPhysicsTest, AHandComputedBounceAlongTheTrackAndTheSameBounceTurnedSideways) {
  const auto fairway = Surface(TerrainType::Fairway);
  // Both components are 20 * sin(45°) = 14.142136, so the ball comes down along +z.
  const auto r = PennerPhysics::CalculateImpact2D(Vector3(0, -14.142136f, 14.142136f), 300.0f, Vector3::up(), fairway);
  EXPECT_NEAR(r.AngleIn, 45.0f, 1e-3f);
  EXPECT_NEAR(r.AngleC, 16.78291f, 1e-3f);
  EXPECT_NEAR(r.V.z, 4.056564f, 1e-3f);
  EXPECT_NEAR(r.V.y, 3.608663f, 1e-3f);
  // Backspin is positive, so the negative result is forward roll. Rolling ties it to the exit
  // velocity along a ground tilted by AngleC: 4.0566 * cos(16.78°) + 3.6087 * sin(16.78°) is about
  // 4.926 m/s, which over a ball radius of 0.021335 m gives 230.9 rad/s.
  EXPECT_NEAR(r.W, -230.877f, 0.05f);
  EXPECT_FALSE(r.DidFlipDir);

  const auto along = PennerPhysics::CalculateImpact3D(Vector3(), Vector3(0, -14.142136f, 14.142136f), 300.0f,
                                                      Vector3::up(), fairway);
  EXPECT_NEAR(along.V.x, 0.0f, 1e-4f);
  EXPECT_NEAR(along.V.y, r.V.y, 1e-4f);
  EXPECT_NEAR(along.V.z, r.V.z, 1e-4f);
  const auto toTheRight = PennerPhysics::CalculateImpact3D(Vector3(), Vector3(14.142136f, -14.142136f, 0), 300.0f,
                                                           Vector3::up(), fairway);
  EXPECT_NEAR(toTheRight.V.x, r.V.z, 1e-3f);
  EXPECT_NEAR(toTheRight.V.y, r.V.y, 1e-3f);
  EXPECT_NEAR(toTheRight.V.z, 0.0f, 1e-3f);
  // Spin is compared exactly because it is a scalar about the track's own sideways axis, so
  // turning the heading must leave it untouched.
  EXPECT_EQ(toTheRight.W, along.W);
}

TEST(PennerPhysicsTest, ASteepLandingWithHeavyBackspinOnTheGreenSpinsBack) {
  // The ball arrives only about 11 degrees off the vertical, since atan(3 / 15) = 11.3, with
  // little forward speed for the backspin to overcome.
  const auto r = PennerPhysics::CalculateImpact3D(Vector3(), Vector3(0, -15, 3), 800.0f, Vector3::up(),
                                                  Surface(TerrainType::Green, 0.45f, 1.1f));
  EXPECT_TRUE(r.DidFlipDir);
  EXPECT_LT(r.V.z, 0.0f);
  EXPECT_GT(r.V.y, 0.0f);
  // Still positive after the flip: a ball running back toward -z rolls in the same sense as
  // backspin.
  EXPECT_GT(r.W, 0.0f);
}

TEST(PennerPhysicsTest, AGroundTiltedAcrossTheTrackDeflectsTheBallDownhill) {
  // The ground falls toward +x: its normal leans that way.
  const Vector3 normal = Vector3(0.2f, 1.0f, 0.0f).normalized();
  const auto r = PennerPhysics::CalculateImpact3D(Vector3(), Vector3(0, -14, 14), 200.0f, normal,
                                                  Surface(TerrainType::Fairway));
  EXPECT_GT(r.V.x, 0.0f);
  EXPECT_GT(r.V.z, 0.0f);
  // Swapping the side the ground leans to must swap only the sideways deflection. A result that
  // favoured one side would fail here even if it passed the sign checks above.
  const auto mirrored = PennerPhysics::CalculateImpact3D(Vector3(), Vector3(0, -14, 14), 200.0f,
                                                         Vector3(-normal.x, normal.y, normal.z),
                                                         Surface(TerrainType::Fairway));
  EXPECT_NEAR(mirrored.V.x, -r.V.x, 1e-4f);
}

TEST(PennerPhysicsTest, DegenerateInputsGiveFiniteResults) {
  const auto fairway = Surface(TerrainType::Fairway);
  // The zero and the purely vertical velocity have no horizontal track to take a direction from,
  // and a zero normal describes no ground plane. The 700 m/s components lie far beyond about 20.8
  // m/s, where the restitution quadratic stops falling and starts to climb.
  for (const Vector3& v : {Vector3(), Vector3(0, -700, 700), Vector3(0, 0, 5), Vector3(0, 5, 0)})
    for (const Vector3& n : {Vector3(), Vector3::up()}) {
      const auto r = PennerPhysics::CalculateImpact3D(Vector3(), v, 0.0f, n, fairway);
      EXPECT_FALSE(std::isnan(r.V.x) || std::isnan(r.V.y) || std::isnan(r.V.z)) << v.z << " " << n.y;
    }
}

}  // namespace
}  // namespace Talvik::Test
