/*
 * Checks the ball flight model from single formulas up to whole flights. StartSimulation stores
 * the launch, air and spin that the force functions read, and UpdateSimulation then moves the ball
 * one Runge-Kutta step at a time, so a simulation has to be started before its forces are asked
 * for. Expected values come from hand-worked numbers, a separate double-precision integration, or
 * the model's own parts put together again. Some comparisons are bit for bit, which makes even a
 * reordered float sum a failure, and the last flights use absurd inputs that must stay finite.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "src/ballflight/sim/ShotPhysics.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using Features::ShotSim::AtmosphereParameters;
using Features::ShotSim::GolfBallModel;
using Features::ShotSim::LaunchParameters;
using Features::ShotSim::ProjectileState;
using Features::ShotSim::RungaKutta;
using Features::ShotSim::ShotPhysics;

constexpr float Step = 0.02f;
// Holds only for the default density of Air(); a test using it with another density would need its
// own factor.
constexpr double K = 1.225 * 0.5 * 0.00143;  // rho x 0.5 x area
constexpr double M = 0.045926;

// Angles are in degrees and spin is in rpm. The launch position keeps its default unless the
// caller sets it afterwards.
LaunchParameters Launch(float speed, float elevation, float spinRpm, float spinAxis = 0.0f, float relative = 0.0f,
                        float heading = 0.0f) {
  LaunchParameters launch;
  launch.BallSpeed_mps = speed;
  launch.ElevationAngle_deg = elevation;
  launch.SpinRate_rpm = spinRpm;
  launch.SpinAxis_deg = spinAxis;
  launch.RelativeHeading_deg = relative;
  launch.TargetHeading_deg = heading;
  return launch;
}

AtmosphereParameters Air(Vector3 wind = Vector3::zero(), float density = 1.225f) {
  AtmosphereParameters air;
  air.WindVelocity_mps = wind;
  air.AirDensity_kgpm3 = density;
  return air;
}

struct Landing {
  std::vector<GolfBallModel> path;  // launch first, then one ball per step
  Vector3 point;                    // interpolated where the ball came back to launch height
  float apex = 0.0f;
};

// Steps until the ball drops below its launch height or maxSteps runs out; in the latter case
// point is never set. The path keeps the final ball, which lies below that height. The apex is the
// highest stepped position, not an interpolated peak.
Landing FlyUntilLaunchHeight(ShotPhysics& physics, const LaunchParameters& launch, const AtmosphereParameters& air,
                             int maxSteps = 4000) {
  Landing landing;
  landing.path.push_back(physics.StartSimulation(launch, air));
  const float ground = launch.Position_m.y;
  for (int i = 0; i < maxSteps; ++i) {
    // A copy, not a reference: the push_back below may move the vector's storage.
    const GolfBallModel before = landing.path.back();
    const GolfBallModel after = physics.UpdateSimulation(Step);
    landing.path.push_back(after);
    landing.apex = std::max(landing.apex, after.Pos_m().y - ground);
    if (after.Pos_m().y < ground) {
      // Share of the last step flown before the crossing. From 0.3 m above to 0.1 m below, t = 0.3
      // / 0.4 = 0.75. The earlier ball was not below ground, or the loop would have ended, so the
      // divisor is positive.
      const float t = (before.Pos_m().y - ground) / (before.Pos_m().y - after.Pos_m().y);
      landing.point = Vector3::LerpUnclamped(before.Pos_m(), after.Pos_m(), t);
      break;
    }
  }
  return landing;
}

TEST(ShotPhysicsTest, NetAccelerationOfASpinlessBallIsDragAndGravity) {
  ShotPhysics physics;
  physics.StartSimulation(Launch(50.0f, 10.0f, 0.0f), Air());
  // There is no wind, so the air speed is the ball's own 50 m/s along z, and drag must act along
  // -z alone.
  const Vector3 accel = physics.ComputeNetAccel({Vector3::zero(), Vector3(0.0f, 0.0f, 50.0f)});
  EXPECT_NEAR(accel.x, 0.0f, 1e-6f);
  // Gravity is a force in the model, so dividing by the mass has to give back the usual value:
  // 0.45037562 / 0.045926 = 9.80655.
  EXPECT_NEAR(accel.y, -9.80655f, 1e-4f);
  EXPECT_NEAR(accel.z, -3.2113069f, 1e-4f);  // -k x 0.06735321 x 50² / M
  EXPECT_FLOAT_EQ(ShotPhysics::ComputeGravityForce().y, -0.45037562f);
}

// Zero spin means no lift and the base drag coefficient: the flight matches a separate
// double-precision fourth-order integration of gravity and quadratic drag alone.
TEST(ShotPhysicsTest, ZeroSpinFliesTheDragOnlyTrajectory) {
  ShotPhysics physics;
  const Landing flight = FlyUntilLaunchHeight(physics, Launch(50.0f, 20.0f, 0.0f), Air());

  struct State {
    double p[3], v[3];
  };
  auto accel = [](const double v[3], double out[3]) {
    const double speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Speed times each velocity component gives a drag that points against the motion and grows
    // with the square of the speed.
    for (int i = 0; i < 3; ++i) out[i] = -K * 0.06735321 * speed * v[i] / M;
    out[1] += -0.45037562 / M;
  };
  const double el = 20.0 * 3.14159265358979 / 180.0;
  State s{{0, 0, 0}, {0, 50.0 * std::sin(el), 50.0 * std::cos(el)}};
  const double dt = Step;
  // Starts at 1 because path[0] is the launch itself. The reference state advances exactly once
  // per recorded step, which keeps both flights at the same time.
  for (std::size_t step = 1; step < flight.path.size(); ++step) {
    double k1[3], k2[3], k3[3], k4[3], v2[3], v3[3], v4[3];
    accel(s.v, k1);
    for (int i = 0; i < 3; ++i) v2[i] = s.v[i] + k1[i] * dt / 2;
    accel(v2, k2);
    for (int i = 0; i < 3; ++i) v3[i] = s.v[i] + k2[i] * dt / 2;
    accel(v3, k3);
    for (int i = 0; i < 3; ++i) v4[i] = s.v[i] + k3[i] * dt;
    accel(v4, k4);
    for (int i = 0; i < 3; ++i) {
      // The position has to be updated before the velocity, since it needs s.v as it was at the
      // start of the step. The weights 1, 2, 2, 1 apply to the four stage velocities here and to
      // the four accelerations below.
      s.p[i] += dt / 6 * (s.v[i] + 2 * v2[i] + 2 * v3[i] + v4[i]);
      s.v[i] += dt / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    }
    const GolfBallModel& ball = flight.path[step];
    ASSERT_NEAR(ball.Pos_m().x, 0.0f, 1e-6f);
    ASSERT_NEAR(ball.Pos_m().y, s.p[1], 2e-3) << "step " << step;
    ASSERT_NEAR(ball.Pos_m().z, s.p[2], 2e-3) << "step " << step;
    ASSERT_NEAR(ball.Vel_mps().z, s.v[2], 1e-3) << "step " << step;
  }
  EXPECT_EQ(flight.path.back().Omega, 0.0f);
}

TEST(ShotPhysicsTest, WindGrowsWithHeightAboveCalm) {
  struct Case {
    float windX;
    float height;
    float expectedFactor;  // share of the wind acting at that height
  };
  // The wind factor is (height / 10) raised to an exponent that falls as the wind grows. For 5 m/s
  // it is 0.37 - 0.0881 x 1.609 = 0.228, so at 2.5 m the factor is 0.25^0.228 = 0.729, and at 40 m
  // it is about 1.37. For 100 m/s the exponent is about -0.036, which would turn height zero into
  // infinity without a guard.
  const float exponent5 = 0.37f - 0.0881f * std::log(5.0f);
  const Case cases[] = {
      {5.0f, 10.0f, 1.0f},
      {5.0f, 0.0f, 0.0f},
      {5.0f, -3.0f, 0.0f},
      {5.0f, 2.5f, std::pow(0.25f, exponent5)},  // about 0.729
      {5.0f, 40.0f, std::pow(4.0f, exponent5)},
      {100.0f, 0.0f, 0.0f},  // the exponent is negative past ~66 m/s: still none at the ground
      {100.0f, 10.0f, 1.0f},
      {0.1f, 0.0f, 1.0f},  // calm wind: full strength everywhere
      {0.1f, 25.0f, 1.0f},
      {0.05f, -1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    ShotPhysics physics;
    physics.StartSimulation(Launch(40.0f, 10.0f, 3000.0f), Air(Vector3(c.windX, 0.0f, 0.0f)));
    const Vector3 velocity(1.0f, 2.0f, 30.0f);
    const Vector3 air = physics.ComputeAirSpeedAtHeight({Vector3(0.0f, c.height, 0.0f), velocity});
    // Air speed is the ball's velocity minus the wind at its height: for 5 m/s at 2.5 m, 1 - 5 x
    // 0.729 = -2.64.
    EXPECT_NEAR(air.x, velocity.x - c.windX * c.expectedFactor, 1e-5f) << c.windX << " at " << c.height;
    EXPECT_EQ(air.y, velocity.y);
    EXPECT_EQ(air.z, velocity.z);
  }
  EXPECT_NEAR(std::pow(0.25f, exponent5), 0.7287940f, 1e-5f);
}

TEST(ShotPhysicsTest, SpinDecaysWithDistanceFlownAndRestartsAfterABounce) {
  ShotPhysics physics;
  const float launchSpin = 2500.0f * 0.10471976f;
  physics.StartSimulation(Launch(70.0f, 11.0f, 2500.0f), Air());
  GolfBallModel ball = physics.CurrentBall();
  EXPECT_FLOAT_EQ(ball.Omega, launchSpin);
  // Spin depends on the distance flown and not on time, so the expected ratio is worked out from
  // DistanceTraveled after each step.
  while (physics.DistanceTraveled() < 100.0) {
    ball = physics.UpdateSimulation(Step);
    ASSERT_NEAR(ball.Omega / launchSpin, std::exp(-0.0024754035 * physics.DistanceTraveled()), 1e-6);
  }
  // The first step past 100 m: about 0.78 of the launch spin.
  EXPECT_GT(ball.Omega / launchSpin, 0.775f);
  // At exactly 100 m the ratio is exp(-0.2475) = 0.7807, and the loop ends at or beyond that
  // point. A step covers at most about 1.4 m, which keeps the ratio above 0.775.
  EXPECT_LT(ball.Omega / launchSpin, 0.7808f);

  GolfBallModel bounced = ball;
  bounced.Omega = 100.0f;
  // Handing in a changed ball makes its spin the new starting value and sets the distance back to
  // zero. With the old 100 m kept, the new spin of 100 would drop to about 78 on the next step.
  physics.UpdateGolfBallState(bounced);
  EXPECT_EQ(physics.DistanceTraveled(), 0.0);
  ball = physics.UpdateSimulation(Step);
  EXPECT_NEAR(ball.Omega, 100.0f * std::exp(-0.0024754035 * physics.DistanceTraveled()), 1e-4);
  EXPECT_GT(ball.Omega, 99.0f);
}

TEST(ShotPhysicsTest, LiftAndDragCoefficientsOnBothBranches) {
  struct Case {
    float spinRatio;
    float lift;
    float drag;
  };
  const float min = ShotPhysics::MinLiftSpinRatio;
  // For a ratio r the drag is 0.06735321 + r x (0.45254833 r - 0.6792922 ln r); at 0.1 that is
  // 0.0673532 + 0.1 x (0.0452548 + 1.5641280) = 0.2282915. The threshold and the next float above
  // it take different branches and must agree, so there is no jump. Zero and negative ratios, for
  // which the logarithm has no finite real value, give no lift and the base drag.
  const Case cases[] = {
      {0.1f, 0.18343600f, 0.22829150f},
      {1e-5f, -0.09660335f, 0.06735321f + 1e-5f * (0.45254833f * 1e-5f - 0.6792922f * std::log(1e-5f))},
      {std::nextafter(min, 1.0f), -0.39777f, ShotPhysics::ComputeDragCoefficient(min)},  // upper branch
      {min, -0.39777f, ShotPhysics::ComputeDragCoefficient(min)},                        // lower branch
      {0.0f, 0.0f, 0.06735321f},
      {-1.0f, 0.0f, 0.06735321f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ShotPhysics::ComputeLiftCoefficient(c.spinRatio), c.lift, 2e-6f) << c.spinRatio;
    EXPECT_NEAR(ShotPhysics::ComputeDragCoefficient(c.spinRatio), c.drag, 2e-6f) << c.spinRatio;
  }
  EXPECT_FLOAT_EQ(ShotPhysics::ComputeLargeLiftCoefficient(0.1f), ShotPhysics::ComputeLiftCoefficient(0.1f));
  // A coefficient that is no number falls back to the base drag.
  EXPECT_EQ(ShotPhysics::ComputeDragCoefficient(std::numeric_limits<float>::infinity()), ShotPhysics::Drag1);
}

TEST(ShotPhysicsTest, LiftIsAcrossTheSpinAxisAndTheAirflow) {
  ShotPhysics physics;
  physics.StartSimulation(Launch(50.0f, 10.0f, 3000.0f), Air());
  const Vector3 air(0.0f, 0.0f, 40.0f);
  // Lift points along spin axis cross airflow: -x cross +z is +y, straight up. Its size is K x
  // 0.183436 x 40² = 0.257 N, a little over half the ball's weight.
  const Vector3 backspin = physics.ComputeLiftForce(Vector3(-1.0f, 0.0f, 0.0f), 0.1f, air);
  EXPECT_NEAR(backspin.x, 0.0f, 1e-7f);
  EXPECT_NEAR(backspin.y, K * 0.18343600 * 1600.0, 1e-5);
  EXPECT_NEAR(backspin.z, 0.0f, 1e-7f);
  // A spin axis tilted by a positive angle leans the lift toward -x.
  const float a = 30.0f * 0.017453292f;
  const Vector3 tilted = physics.ComputeLiftForce(Vector3(-std::cos(a), -std::sin(a), 0.0f), 0.1f, air);
  EXPECT_LT(tilted.x, 0.0f);
  // Tilting the axis by 30 degrees must turn the lift by the same 30 degrees away from vertical.
  EXPECT_NEAR(std::atan2(-tilted.x, tilted.y), a, 1e-5f);
  // Spin axis along the airflow: no lift.
  EXPECT_EQ(physics.ComputeLiftForce(Vector3(0.0f, 0.0f, 1.0f), 0.1f, air), Vector3::zero());
}

// The net acceleration takes the air speed and the spin ratio once; it must stay the very sum
// of the separate force functions.
TEST(ShotPhysicsTest, NetAccelerationIsTheSumOfTheForces) {
  // Covers still air, a wind weak enough to count as calm, and one that varies with height.
  const Vector3 winds[] = {Vector3::zero(), Vector3(0.05f, 0.0f, 0.0f), Vector3(7.0f, 0.0f, -3.0f)};
  // The last state is a ball at rest below the ground; in still air its air speed is zero, the
  // case where a spin ratio would divide by zero.
  const ProjectileState states[] = {
      {Vector3(0.0f, 12.0f, 50.0f), Vector3(2.0f, 15.0f, 60.0f)},
      {Vector3(0.0f, 0.5f, 200.0f), Vector3(-1.0f, -20.0f, 30.0f)},
      {Vector3(0.0f, 30.0f, 120.0f), Vector3(0.1f, 0.0f, 0.2f)},  // slow: large spin ratio
      {Vector3(0.0f, -2.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},
  };
  for (const Vector3& wind : winds) {
    ShotPhysics physics;
    physics.AdditionalBallDrag = 0.25f;
    physics.StartSimulation(Launch(60.0f, 14.0f, 4000.0f, 12.0f, 2.0f, 30.0f), Air(wind, 1.15f));
    for (const ProjectileState& state : states) {
      const Vector3 air = physics.ComputeAirSpeedAtHeight(state);
      const float ratio = ShotPhysics::CalculateSpinRatio(physics.CurrentBall().Omega, air.magnitude());
      // Float addition depends on its order, so lift, drag and gravity are added in this order and
      // divided by the mass once at the end. The memcmp below tolerates no rounding difference.
      const Vector3 expected = (physics.ComputeLiftForce(physics.CurrentBall().SpinAxis, ratio, air) +
                                physics.ComputeDragForce(ratio, air) + ShotPhysics::ComputeGravityForce()) /
                               GolfBallModel::M;
      const Vector3 accel = physics.ComputeNetAccel(state);
      EXPECT_EQ(std::memcmp(&accel, &expected, sizeof(Vector3)), 0) << wind.x << " " << state.Vel_mps.z;
    }
  }
}

TEST(ShotPhysicsTest, LaunchTurnsByTheTargetHeading) {
  ShotPhysics physics;
  const GolfBallModel ball = physics.StartSimulation(Launch(60.0f, 0.0f, 3000.0f, 0.0f, 0.0f, 90.0f), Air());
  // Heading zero points along +z, so a heading of 90 degrees has to carry the whole speed over to
  // +x.
  EXPECT_NEAR(ball.Vel_mps().x, 60.0f, 1e-4f);
  EXPECT_NEAR(ball.Vel_mps().z, 0.0f, 1e-4f);
  // Backspin axis for a launch along +x is +z (the axis is -x for a launch along +z).
  EXPECT_NEAR(ball.SpinAxis.z, 1.0f, 1e-6f);
  EXPECT_NEAR(ball.SpinAxis.x, 0.0f, 1e-6f);

  // The spin axis follows heading + relative heading, the velocity both as well.
  const GolfBallModel pushed = physics.StartSimulation(Launch(60.0f, 10.0f, 3000.0f, 0.0f, 30.0f, 60.0f), Air());
  // The headings 30 and 60 add up to 90 degrees, so the horizontal speed, 60 x cos(10°) = 59.09,
  // lies entirely along +x.
  EXPECT_NEAR(pushed.Vel_mps().x, 60.0f * std::cos(10.0f * 0.017453292f), 1e-3f);
  EXPECT_NEAR(pushed.SpinAxis.z, 1.0f, 1e-6f);
}

TEST(ShotPhysicsTest, TypicalDriverCarriesLikeAGolfDrive) {
  ShotPhysics physics;
  const Landing flight = FlyUntilLaunchHeight(physics, Launch(70.0f, 11.0f, 2500.0f), Air());
  const float carry = Vector3(flight.point.x, 0.0f, flight.point.z).magnitude();
  EXPECT_GT(carry, 230.0f);
  EXPECT_LT(carry, 260.0f);
  EXPECT_GT(flight.apex, 20.0f);
  EXPECT_LT(flight.apex, 40.0f);
  EXPECT_NEAR(flight.point.x, 0.0f, 1e-3f);  // pure backspin stays on the line
  // The path holds the launch as well as the steps, hence the minus one. The last step counts in
  // full, so the time may be up to 0.02 s too long.
  const float seconds = (flight.path.size() - 1) * Step;
  EXPECT_GT(seconds, 5.0f);
  EXPECT_LT(seconds, 8.0f);

  // A positive spin axis leans the lift toward -x: the ball curves left.
  ShotPhysics tilted;
  const Landing draw = FlyUntilLaunchHeight(tilted, Launch(70.0f, 11.0f, 2500.0f, 15.0f), Air());
  EXPECT_LT(draw.point.x, -10.0f);
}

// Every step of a normal flight is the plain fourth-order step of the acceleration: the guard
// for unresolvable steps never changes a golf shot.
TEST(ShotPhysicsTest, NormalFlightsUseThePlainRungeKuttaStep) {
  const LaunchParameters launches[] = {Launch(70.0f, 11.0f, 2500.0f), Launch(35.0f, 30.0f, 9000.0f, -10.0f),
                                       Launch(20.0f, 45.0f, 11000.0f, 5.0f)};
  const Vector3 winds[] = {Vector3::zero(), Vector3(6.0f, 0.0f, -8.0f)};
  for (const LaunchParameters& launch : launches) {
    for (const Vector3& wind : winds) {
      ShotPhysics physics;
      physics.StartSimulation(launch, Air(wind));
      // Follows each flight until it falls below zero height, or for 400 x 0.02 = 8 seconds.
      for (int i = 0; i < 400 && physics.CurrentBall().Pos_m().y >= 0.0f; ++i) {
        // Has to be computed before UpdateSimulation, because the acceleration reads the
        // simulator's current spin, which that call changes. The spin therefore stays the same
        // through all four stages of a step.
        const RungaKutta::Result expected = RungaKutta::SolvePDE(
            physics.CurrentBall().State, Step, [&](const ProjectileState& s) { return physics.ComputeNetAccel(s); });
        const GolfBallModel ball = physics.UpdateSimulation(Step);
        ASSERT_EQ(std::memcmp(&ball.State, &expected.state, sizeof(ProjectileState)), 0) << "step " << i;
      }
    }
  }
}

// Each flight gets its own simulator, so any value left unset or shared between instances could
// show up as a difference in the bytes.
TEST(ShotPhysicsTest, SameLaunchGivesBitIdenticalFlights) {
  auto fly = [] {
    ShotPhysics physics;
    return FlyUntilLaunchHeight(physics, Launch(66.0f, 12.5f, 2900.0f, -4.0f, 1.5f, 23.0f),
                                Air(Vector3(3.0f, 0.0f, 2.0f), 1.19f))
        .path;
  };
  const auto first = fly();
  const auto second = fly();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof(GolfBallModel)), 0) << "step " << i;
  }
}

// Looks at position, velocity and spin, but not at the spin axis.
bool IsFinite(const GolfBallModel& ball) {
  for (float v : {ball.Pos_m().x, ball.Pos_m().y, ball.Pos_m().z, ball.Vel_mps().x, ball.Vel_mps().y,
                  ball.Vel_mps().z, ball.Omega}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

TEST(ShotPhysicsTest, AbsurdFiniteLaunchesStayFiniteForAWholeRun) {
  struct Case {
    const char* name;
    LaunchParameters launch;
    AtmosphereParameters air;
    float additionalDrag;
  };
  const float huge = 3.0e38f;
  // Squaring a speed of 1e30 already overflows a float, and 3e38 lies just below the largest one,
  // so a plain Runge-Kutta step would produce infinities here. The guarded step must still return
  // finite numbers.
  const Case cases[] = {
      {"speed 1e30", Launch(1e30f, 11.0f, 2500.0f), Air(), 0.0f},
      {"spin 1e9 rpm", Launch(70.0f, 11.0f, 1e9f), Air(), 0.0f},
      {"angle 720", Launch(70.0f, 720.0f, 2500.0f), Air(), 0.0f},
      {"all three", Launch(1e30f, 720.0f, 1e9f, 1e20f, -1e30f, 1e30f), Air(), 0.0f},
      {"largest floats", Launch(huge, huge, huge, huge, huge, huge), Air(Vector3(huge, huge, huge), huge), huge},
      {"hurricane", Launch(70.0f, 11.0f, 2500.0f), Air(Vector3(1e6f, 0.0f, 0.0f)), 0.0f},
      {"dense air", Launch(70.0f, 11.0f, 2500.0f), Air(Vector3::zero(), 1e20f), 0.0f},
      {"fast through trees", Launch(5000.0f, 11.0f, 2500.0f), Air(), 0.8f},
      {"negative density", Launch(70.0f, 11.0f, 2500.0f), Air(Vector3::zero(), -50.0f), 0.0f},
      {"unmeasured", LaunchParameters(), Air(), 0.0f},
  };
  for (const Case& c : cases) {
    ShotPhysics physics;
    physics.AdditionalBallDrag = c.additionalDrag;
    GolfBallModel ball = physics.StartSimulation(c.launch, c.air);
    // 4000 steps of 0.02 s make 80 seconds, far longer than the drive tested above stays in the
    // air.
    for (int i = 0; i < 4000; ++i) {
      ball = physics.UpdateSimulation(Step);
      ASSERT_TRUE(IsFinite(ball)) << c.name << ", step " << i;
    }
    EXPECT_TRUE(std::isfinite(physics.DistanceTraveled())) << c.name;
  }
}

// Launch values drawn over every magnitude a float can hold, both signs, with winds, densities
// and drags of any size: no step may leave the finite range.
TEST(ShotPhysicsTest, RandomLaunchesOfAnyMagnitudeStayFinite) {
  // The fixed seed makes the draws repeat from run to run. Which draw lands in which launch value
  // still depends on the compiler, since C++ leaves the order of evaluating function arguments
  // open.
  std::mt19937 random(20261227);
  std::uniform_real_distribution<float> exponent(-30.0f, 38.0f);
  std::bernoulli_distribution negative(0.3);
  // Drawing the exponent instead of the value gives tiny and huge magnitudes an equal chance. A
  // power that overflows is replaced by 1, so the inputs themselves are always finite.
  auto anyFloat = [&] {
    const float magnitude = std::pow(10.0f, exponent(random));
    return std::isfinite(magnitude) ? (negative(random) ? -magnitude : magnitude) : 1.0f;
  };
  for (int shot = 0; shot < 300; ++shot) {
    LaunchParameters launch = Launch(anyFloat(), anyFloat(), anyFloat(), anyFloat(), anyFloat(), anyFloat());
    // The scaling keeps start coordinates to about 1e38 x 1e-30 = 1e8 at most.
    launch.Position_m = Vector3(anyFloat(), anyFloat(), anyFloat()) * 1e-30f;
    const AtmosphereParameters air = Air(Vector3(anyFloat(), anyFloat(), anyFloat()), anyFloat());
    ShotPhysics physics;
    // The extra drag is made non-negative, while the density drawn above may have either sign.
    physics.AdditionalBallDrag = std::fabs(anyFloat());
    GolfBallModel ball = physics.StartSimulation(launch, air);
    for (int i = 0; i < 300; ++i) {
      ball = physics.UpdateSimulation(Step);
      ASSERT_TRUE(IsFinite(ball)) << "shot " << shot << ", step " << i;
    }
  }
}

TEST(ShotPhysicsTest, RungeKuttaStepIsExactForConstantAccelerationAndFourthOrderForDecay) {
  const ProjectileState start{Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 5.0f, 6.0f)};
  const Vector3 g(0.0f, -10.0f, 0.0f);
  const RungaKutta::Result ballistic =
      RungaKutta::SolvePDE(start, 0.5f, [&](const ProjectileState&) { return g; });
  // Half a second under -10 gives y = 2 + 2.5 - 1.25 = 3.25 and brings the upward speed of 5 to
  // zero.
  EXPECT_NEAR(ballistic.state.Pos_m.y, 2.0f + 5.0f * 0.5f - 0.5f * 10.0f * 0.25f, 1e-5f);
  EXPECT_NEAR(ballistic.state.Vel_mps.y, 0.0f, 1e-5f);
  // The distance is the straight line between start and end, here about 3.82 m, not the length of
  // the curved path.
  EXPECT_NEAR(ballistic.distanceMoved_m, (ballistic.state.Pos_m - start.Pos_m).magnitude(), 1e-6f);

  // dv/dt = -v: the velocity factor is the fourth-order polynomial of -h.
  const float h = 0.1f;
  const RungaKutta::Result decay =
      RungaKutta::SolvePDE(start, h, [](const ProjectileState& s) { return -s.Vel_mps; });
  // For h = 0.1 the factor is 0.9048375, against exp(-0.1) = 0.9048374, so x slows from 4 to about
  // 3.61935.
  const float factor = 1.0f - h + h * h / 2.0f - h * h * h / 6.0f + h * h * h * h / 24.0f;
  EXPECT_NEAR(decay.state.Vel_mps.x, 4.0f * factor, 1e-6f);

  // A single Euler step from start, using the velocity and acceleration passed in: x moves by 0.5
  // x 2 = 1, while start's own velocity of 4 does not move it. The y velocity becomes 5 - 0.5 x 10
  // = 0.
  const ProjectileState euler = RungaKutta::IntegrateState(0.5f, Vector3(2.0f, 0.0f, 0.0f), g, start);
  EXPECT_EQ(euler.Pos_m, Vector3(2.0f, 2.0f, 3.0f));
  EXPECT_EQ(euler.Vel_mps, Vector3(4.0f, 0.0f, 6.0f));
}

}  // namespace
}  // namespace Talvik::Test
