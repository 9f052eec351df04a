/*
 * Checks the plain data around a simulation without running one: validity, vectors and hashes of
 * the shot parameters, the building of shot conditions from device records, and the metrics
 * computed for a snapshot. Results and snapshots are put together by hand, so expected distances
 * and angles can be worked out on paper. Angles are measured from +z toward +x, and distances and
 * deviations lie in the ground plane. The condition tests go through the global environment and
 * game settings, and the finalizing test through the global pin lookup, which it clears again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/core/Log.h"
#include "src/ballflight/sim/ActivePinLookup.h"
#include "src/ballflight/sim/ShotSimUtility.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/shared/settings/GameSettings.h"

namespace Talvik::Test {
namespace {

using engine::Vector3;
using namespace Features::ShotSim;

// NaN marks a value that was not measured. It compares unequal even to itself, hence std::isnan
// instead of == in the checks.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// A launch that passes validation, so a test can spoil one field and know that field decides the
// outcome. The target heading keeps its default, which counts as valid.
LaunchParameters ValidLaunch() {
  LaunchParameters launch;
  launch.BallSpeed_mps = 60.0f;
  launch.ElevationAngle_deg = 12.0f;
  launch.RelativeHeading_deg = 0.0f;
  launch.SpinRate_rpm = 2500.0f;
  launch.SpinAxis_deg = 0.0f;
  return launch;
}

TEST(ShotParametersTest, LaunchValidityNeedsEveryMeasuredValue) {
  const LaunchParameters unmeasured;
  EXPECT_FALSE(unmeasured.IsValid());
  EXPECT_EQ(unmeasured.ShotPowerModifier, 1.0f);
  EXPECT_TRUE(std::isnan(unmeasured.BallSpeed_mps));

  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; NaN and Inf are
    // namespace constants.
    void (*change)(LaunchParameters&);
    bool valid;
  };
  // Elevation must lie strictly between 0 and 90, while speed and spin must not be 0. Infinity
  // passes for speed and spin axis: it counts as measured, unlike NaN.
  const Case cases[] = {
      {"as measured", [](LaunchParameters&) {}, true},
      {"elevation 0", [](LaunchParameters& l) { l.ElevationAngle_deg = 0.0f; }, false},
      {"elevation 90", [](LaunchParameters& l) { l.ElevationAngle_deg = 90.0f; }, false},
      {"elevation 89.9", [](LaunchParameters& l) { l.ElevationAngle_deg = 89.9f; }, true},
      {"speed 0", [](LaunchParameters& l) { l.BallSpeed_mps = 0.0f; }, false},
      {"spin 0", [](LaunchParameters& l) { l.SpinRate_rpm = 0.0f; }, false},
      {"heading NaN", [](LaunchParameters& l) { l.TargetHeading_deg = NaN; }, false},
      {"relative NaN", [](LaunchParameters& l) { l.RelativeHeading_deg = NaN; }, false},
      {"spin axis NaN", [](LaunchParameters& l) { l.SpinAxis_deg = NaN; }, false},
      {"spin axis infinite", [](LaunchParameters& l) { l.SpinAxis_deg = Inf; }, true},
      {"speed infinite", [](LaunchParameters& l) { l.BallSpeed_mps = Inf; }, true},
  };
  for (const Case& c : cases) {
    // Starts from a fresh valid launch each time, since a change left over from an earlier case
    // would hide what the current one does.
    LaunchParameters launch = ValidLaunch();
    c.change(launch);
    EXPECT_EQ(launch.IsValid(), c.valid) << c.name;
  }
}

TEST(ShotParametersTest, PuttValidity) {
  // A new putt has no measured speed or direction. Those two alone make it valid, and a speed of 0
  // makes it invalid again.
  PuttParameters putt;
  EXPECT_FALSE(putt.IsValid());
  putt.BallSpeed_mps = 2.0f;
  putt.RelativeHeading_deg = 1.0f;
  EXPECT_TRUE(putt.IsValid());  // the elevation stays unmeasured
  putt.BallSpeed_mps = 0.0f;
  EXPECT_FALSE(putt.IsValid());
}

TEST(ShotParametersTest, VelocityAndSpinAxisInTheLaunchFrame) {
  LaunchParameters launch = ValidLaunch();
  launch.BallSpeed_mps = 50.0f;
  launch.ShotPowerModifier = 0.8f;
  launch.ElevationAngle_deg = 30.0f;
  launch.RelativeHeading_deg = 90.0f;
  const Vector3 v = launch.BallVelocity_mps();
  // The modifier scales the speed first: 50 * 0.8 = 40 m/s. At 30 degrees (0.5235988 rad) that
  // gives 40 * 0.5 = 20 up and 34.64 along the ground, which heading 90 points entirely along +x.
  EXPECT_NEAR(v.x, 40.0f * std::cos(0.5235988f), 1e-4f);
  EXPECT_NEAR(v.y, 20.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.0f, 1e-4f);

  launch.SpinAxis_deg = 90.0f;
  EXPECT_NEAR(launch.SpinUnitVector().x, 0.0f, 1e-6f);
  // Tilting the axis by 90 degrees turns the spin vector to straight down, so the sign of the tilt
  // matters, not just its size.
  EXPECT_NEAR(launch.SpinUnitVector().y, -1.0f, 1e-6f);
  // 0.10471976 is 2 * pi / 60, from turns per minute to radians per second: 2500 rpm is about
  // 261.8 rad/s.
  EXPECT_NEAR(launch.SpinRate_rads(), 2500.0f * 0.10471976f, 1e-3f);

  PuttParameters putt;
  putt.BallSpeed_mps = 3.0f;
  putt.RelativeHeading_deg = -90.0f;
  // Set to show that a putt ignores it: the velocity stays flat at the full 3 m/s, where 45
  // degrees would leave about 2.12 along the ground and as much upward.
  putt.ElevationAngle_deg = 45.0f;
  putt.ShotPowerModifier = 0.5f;  // not applied to putts
  EXPECT_NEAR(putt.BallVelocity_mps().x, -3.0f, 1e-5f);
  EXPECT_EQ(putt.BallVelocity_mps().y, 0.0f);
}

TEST(ShotParametersTest, HashesFollowTheValues) {
  LaunchParameters a = ValidLaunch();
  LaunchParameters b = ValidLaunch();
  a.Position_m = Vector3(0.0f, 1.0f, 2.0f);
  b.Position_m = Vector3(-0.0f, 1.0f, 2.0f);  // equal values, other bits
  // 0.0f and -0.0f compare equal, so equal parameters must hash alike; hashing the raw bits would
  // break that.
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.SpinAxis_deg = 1.0f;
  EXPECT_NE(a.GetHashCode(), b.GetHashCode());
  // Order matters: swapping two values changes the hash.
  LaunchParameters c = ValidLaunch(), d = ValidLaunch();
  // Both launches hold the same 5 and 7 in exchanged fields. A hash that merely summed or xored
  // its fields would give the same result for both.
  c.ElevationAngle_deg = 5.0f;
  c.RelativeHeading_deg = 7.0f;
  d.ElevationAngle_deg = 7.0f;
  d.RelativeHeading_deg = 5.0f;
  EXPECT_NE(c.GetHashCode(), d.GetHashCode());
  // The clone is equal and separate.
  auto clone = a.Clone();
  EXPECT_EQ(clone->GetHashCode(), a.GetHashCode());
  // Changing the copy must leave the source at 60, which would fail if the clone shared its data.
  clone->BallSpeed_mps = 1.0f;
  EXPECT_EQ(a.BallSpeed_mps, 60.0f);

  AtmosphereParameters air;
  AtmosphereParameters other;
  other.Temperature = 30.0f;  // not part of the hash
  // Only the hash is compared here: two atmospheres that differ in temperature alone share it, so
  // an equal hash does not mean equal records.
  EXPECT_EQ(air.GetHashCode(), other.GetHashCode());
  other.AirDensity_kgpm3 = 1.1f;
  EXPECT_NE(air.GetHashCode(), other.GetHashCode());
}

TEST(ShotSimUtilityTest, TargetHeadingAndTargetPosition) {
  struct Case {
    Vector3 target;
    float heading;
  };
  const Vector3 ball(10.0f, 5.0f, -20.0f);
  // Height plays no part: a target 30 m up and 100 m ahead has heading 0. Straight behind is +180,
  // not -180, and a target at or directly above the ball, where no direction exists, gives 0.
  const Case cases[] = {
      {ball + Vector3(0.0f, 30.0f, 100.0f), 0.0f},   {ball + Vector3(100.0f, -2.0f, 0.0f), 90.0f},
      {ball + Vector3(-100.0f, 0.0f, 0.0f), -90.0f}, {ball + Vector3(0.0f, 0.0f, -50.0f), 180.0f},
      {ball + Vector3(50.0f, 0.0f, 50.0f), 45.0f},   {ball + Vector3(0.0f, 80.0f, 0.0f), 0.0f},
      {ball, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ShotSimUtility::GetTargetHeading(ball, c.target), c.heading, 1e-4f) << c.target.x << "," << c.target.z;
  }

  // The values are positional: elevation, relative heading, speed, spin axis, spin rate. They all
  // differ, so two fields swapped in the conversion would show in the checks below.
  Shared::DeviceLaunchBallDataDTO ballData{12.0f, -3.0f, 65.0f, 4.0f, 2700.0f};
  const Vector3 target = ball + Vector3(60.0f, 3.0f, 80.0f);
  auto launch = LaunchParameters::FromDeviceLaunchBallDataDTO(ballData, ball, target);
  EXPECT_EQ(launch->Position_m, ball);
  // The distance includes height: sqrt(60 * 60 + 3 * 3 + 80 * 80) is about 100.045, while along
  // the ground it is 100.
  EXPECT_FLOAT_EQ(launch->TargetHeading_distance, Vector3::Distance(ball, target));
  EXPECT_FLOAT_EQ(launch->ElevationAngle_deg, 12.0f);
  EXPECT_FLOAT_EQ(launch->RelativeHeading_deg, -3.0f);
  EXPECT_FLOAT_EQ(launch->BallSpeed_mps, 65.0f);
  EXPECT_FLOAT_EQ(launch->SpinAxis_deg, 4.0f);
  EXPECT_FLOAT_EQ(launch->SpinRate_rpm, 2700.0f);
  EXPECT_EQ(launch->ShotPowerModifier, 1.0f);
  // Rebuilt from the heading and the straight-line distance the point lies on the ground
  // line toward the target, at its 3-D distance.
  const Vector3 rebuilt = ShotSimUtility::GetTargetPosition(*launch);
  // The height is lost in the round trip. The point sits level with the ball and 100.045 m out, so
  // it lands about 0.045 m beyond the target's ground position.
  EXPECT_NEAR(rebuilt.y, ball.y, 1e-4f);
  EXPECT_NEAR(std::atan2(rebuilt.x - ball.x, rebuilt.z - ball.z), std::atan2(60.0f, 80.0f), 1e-5f);
  EXPECT_NEAR(Vector3::Distance(rebuilt, ball), Vector3::Distance(target, ball), 1e-3f);
}

// Supplies records as a device would deliver them. Building conditions reads the environment and
// game settings at the time of the call, so a test sets those first.
class ShotConditionsTest : public SettingsStoresTest {
 protected:
  static Shared::FullLaunchDataDTO LaunchRecord() {
    Shared::FullLaunchDataDTO record;
    record.clientShotKey = "shot-1";
    record.clientSessionKey = "session-9";
    // Elevation 14, relative heading 1, speed 55, spin axis -2 and spin rate 5200, in that order.
    record.ballDataDTO = Shared::DeviceLaunchBallDataDTO{14.0f, 1.0f, 55.0f, -2.0f, 5200.0f};
    return record;
  }
  // Leaves the session key unset on purpose; the putt test checks that it stays absent in the
  // conditions and does not become an empty string.
  static Shared::FullPuttDataDTO PuttRecord() {
    Shared::FullPuttDataDTO record;
    record.clientShotKey = "putt-1";
    record.puttDataDTO = Shared::DevicePuttDataDTO{0.0f, -1.5f, 2.2f};
    return record;
  }
};

TEST_F(ShotConditionsTest, LaunchRecordTakesTheEnvironmentAndThePenalty) {
  Shared::EnvironmentSettings::SetAirDensity(1.1f);
  Shared::EnvironmentSettings::SetWindVelocity(Vector3(2.0f, 0.0f, -3.0f));
  const Shared::FullLaunchDataDTO record = LaunchRecord();
  auto conditions = ShotSimUtility::GetShotConditions(&record, Vector3(1.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 200.0f),
                                                      Shared::ShotPowerPenalty::BunkerPowerReduction);
  auto drive = std::dynamic_pointer_cast<DriveShotConditions>(conditions);
  ASSERT_TRUE(drive);
  // HitData is a plain pointer to the launch data the conditions own, so it is valid only as long
  // as they keep that data.
  EXPECT_EQ(drive->HitData(), drive->LaunchData.get());
  // The penalty is carried as a factor beside the measured speed, not multiplied into it. The
  // speed stays 55, and the factor takes effect when the velocity is computed: 55 * 0.8 = 44 m/s.
  EXPECT_FLOAT_EQ(drive->LaunchData->ShotPowerModifier, 0.8f);
  EXPECT_FLOAT_EQ(drive->LaunchData->BallSpeed_mps, 55.0f);  // the record's values, unconverted
  EXPECT_FLOAT_EQ(drive->AtmosphereData->AirDensity_kgpm3, 1.1f);
  EXPECT_EQ(drive->AtmosphereData->WindVelocity_mps, Vector3(2.0f, 0.0f, -3.0f));
  // Compares pointers: the conditions hold the same ball object that TypicalBall returns, so
  // changing it through one shot would show in others.
  EXPECT_EQ(drive->BallData, BallInfo::TypicalBall());
  EXPECT_FLOAT_EQ(drive->BallData->Mass, 0.045926f);
  EXPECT_FLOAT_EQ(drive->BallData->Radius, 0.021336f);
  EXPECT_EQ(drive->ExtraInfo->clientShotKey, "shot-1");
  EXPECT_EQ(drive->ExtraInfo->clientSessionKey, "session-9");

  // With the setting off, the same bunker penalty yields a factor of 1. The setting is read on
  // every call; the conditions built earlier are not affected.
  Shared::GameSettings::SetUseTerrainPenalty(false);
  auto unpenalised = ShotSimUtility::GetShotConditions(&record, Vector3(), Vector3(0.0f, 0.0f, 1.0f),
                                                       Shared::ShotPowerPenalty::BunkerPowerReduction);
  EXPECT_EQ(unpenalised->HitData()->ShotPowerModifier, 1.0f);
}

TEST_F(ShotConditionsTest, PuttRecordIgnoresTheWind) {
  Shared::EnvironmentSettings::SetWindVelocity(Vector3(5.0f, 0.0f, 0.0f));
  const Shared::FullPuttDataDTO record = PuttRecord();
  auto conditions = ShotSimUtility::GetShotConditions(&record, Vector3(), Vector3(0.0f, 0.0f, 5.0f),
                                                      Shared::ShotPowerPenalty::RoughPowerReduction);
  auto putt = std::dynamic_pointer_cast<PuttShotConditions>(conditions);
  ASSERT_TRUE(putt);
  EXPECT_FLOAT_EQ(putt->PuttData->BallSpeed_mps, 2.2f);
  EXPECT_FLOAT_EQ(putt->PuttData->RelativeHeading_deg, -1.5f);
  // The rough's factor is stored for putts too, although a putt's velocity does not apply it.
  EXPECT_FLOAT_EQ(putt->PuttData->ShotPowerModifier, 0.95f);
  EXPECT_FLOAT_EQ(putt->PuttData->TargetHeading_distance, 5.0f);
  EXPECT_EQ(putt->ExtraInfo->clientShotKey, "putt-1");
  EXPECT_FALSE(putt->ExtraInfo->clientSessionKey.has_value());
}

TEST_F(ShotConditionsTest, RecordsWithoutShotDataGiveNoConditions) {
  Shared::BaseFullShotDataDTO base;
  Shared::FullLaunchDataDTO noBall = LaunchRecord();
  noBall.ballDataDTO.reset();
  Shared::FullPuttDataDTO noPutt = PuttRecord();
  noPutt.puttDataDTO.reset();
  // Seen through base pointers, the three fail for different reasons: the first is of neither
  // kind, the other two are of the right type but hold no shot data.
  const Shared::BaseFullShotDataDTO* records[] = {&base, &noBall, &noPutt};
  for (const Shared::BaseFullShotDataDTO* record : records) {
    // Each capture lives for one iteration, so the comparison sees exactly the one warning of this
    // record.
    engine::LogCapture log;
    EXPECT_EQ(ShotSimUtility::GetShotConditions(record, Vector3(), Vector3(0.0f, 0.0f, 1.0f),
                                                Shared::ShotPowerPenalty::None),
              nullptr);
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              std::vector<std::string>{"Unrecognized shotData type: " + record->ToJSON()});
  }
  engine::LogCapture log;
  EXPECT_EQ(ShotSimUtility::GetShotConditions(nullptr, Vector3(), Vector3(), Shared::ShotPowerPenalty::None), nullptr);
  // A null record has no JSON to append, so the message ends after the colon and the space.
  EXPECT_EQ(log.Texts(engine::LogType::Warning), std::vector<std::string>{"Unrecognized shotData type: "});
}

TEST_F(ShotConditionsTest, DumpListsFullSwingConditionsOnly) {
  const Shared::FullLaunchDataDTO launch = LaunchRecord();
  const Shared::FullPuttDataDTO putt = PuttRecord();
  auto drive = ShotSimUtility::GetShotConditions(&launch, Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 103.0f),
                                                 Shared::ShotPowerPenalty::None);
  engine::LogCapture log;
  ShotSimUtility::Dump(drive.get());
  const std::vector<std::string> lines = log.Texts(engine::LogType::Info);
  // The target lies at z = 103 and the ball at z = 3, which gives the 100 in the last line.
  // Positions print with two decimals, plain numbers without trailing zeros.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Position_m: (1.00, 2.00, 3.00)");
  EXPECT_EQ(lines[1], "BallSpeed_mps: 55");
  EXPECT_EQ(lines[6], "TargetHeading_distance: 100");
  // Cleared so that the final check covers just the putt and the null pointer, which must both log
  // nothing.
  log.Clear();
  // The conditions are a temporary that lives until the end of this statement, long enough for
  // Dump to use the raw pointer.
  ShotSimUtility::Dump(
      ShotSimUtility::GetShotConditions(&putt, Vector3(), Vector3(0.0f, 0.0f, 2.0f), Shared::ShotPowerPenalty::None).get());
  ShotSimUtility::Dump(nullptr);
  EXPECT_TRUE(log.Texts().empty());
}

// A result with drive conditions aimed along +z from the origin (or a putt), metrics started
// the way the simulator starts them.
std::shared_ptr<SimulationResult> Result(bool carryRelevant, float heading = 0.0f) {
  auto result = std::make_shared<SimulationResult>();
  auto conditions = std::make_shared<DriveShotConditions>();
  conditions->LaunchData = std::make_shared<LaunchParameters>(ValidLaunch());
  conditions->LaunchData->TargetHeading_deg = heading;
  result->ShotConditions = conditions;
  result->IsCarryRelevant = carryRelevant;
  result->Metrics->StartPosition = Vector3::zero();
  result->Metrics->CarryApexPosition = Vector3::zero();
  return result;
}

// The two flags decide where carry and apex come from: the values recorded during the flight once
// they are set, this snapshot before that. ParentSim is a bare pointer, so the result must outlive
// the snapshot.
SimulationSnapshot Snapshot(const SimulationResult& result, float time, Vector3 position, bool impacted, bool apex) {
  SimulationSnapshot snapshot;
  snapshot.ParentSim = &result;
  snapshot.Time = time;
  snapshot.Position = position;
  snapshot.PhysicsSource = PhysicsMode::TalvikPhysics;
  snapshot.HasImpactedGround = impacted;
  snapshot.HasHitApexHeight = apex;
  return snapshot;
}

TEST(SimulationResultTest, MetricsOfALandedShotRightOfTheLine) {
  auto result = Result(true);
  result->Metrics->CarryImpactPosition = Vector3(9.0f, 0.0f, 150.0f);
  result->Metrics->CarryApexPosition = Vector3(3.0f, 28.0f, 110.0f);
  result->Metrics->CarryApexDuration = 3.2f;
  result->Metrics->CarryDuration = 6.0f;
  // Landed and past the apex, so just the totals come from this position; carry and apex must be
  // the values recorded above.
  const SimulationSnapshot stop = Snapshot(*result, 9.5f, Vector3(12.0f, 0.5f, 163.0f), true, true);

  auto m = result->GetMetricsAtSnapshot(stop, Vector3(12.0f, 0.0f, 167.0f));
  EXPECT_FLOAT_EQ(m->Duration, 9.5f);
  EXPECT_EQ(m->StopPosition, stop.Position);
  EXPECT_NEAR(m->CarryDistance, std::hypot(9.0f, 150.0f), 1e-3f);
  // Measured over the ground: the 0.5 m of height at the stop does not count. hypot(12, 163) is
  // about 163.44 m.
  EXPECT_NEAR(m->TotalDistance, std::hypot(12.0f, 163.0f), 1e-3f);
  EXPECT_FLOAT_EQ(m->ApexHeight, 28.0f);
  EXPECT_FLOAT_EQ(m->CarryDuration, 6.0f);  // kept from the flight
  // 57.29578 converts radians to degrees: atan2(9, 150) is about 3.43 degrees, positive because
  // the ball landed right of the line.
  EXPECT_NEAR(m->CarryDeviationAngle, std::atan2(9.0f, 150.0f) * 57.29578f, 1e-3f);
  EXPECT_NEAR(m->TotalDeviationAngle, std::atan2(12.0f, 163.0f) * 57.29578f, 1e-3f);
  EXPECT_NEAR(m->CarryDeviationDistance, 9.0f, 1e-4f);
  EXPECT_NEAR(m->TotalDeviationDistance, 12.0f, 1e-4f);
  // The pin is at z = 167 and the ball at z = 163, both at x = 12, so 4 m over the ground.
  // Counting the height would give about 4.03 and fail.
  EXPECT_NEAR(m->Proximity, 4.0f, 1e-4f);
  EXPECT_EQ(m->TargetLineAngle, 0.0f);
  EXPECT_EQ(m->TargetDistance, 0.0f);
  // The result's own metrics are untouched; the answer is a new object.
  EXPECT_EQ(result->Metrics->TotalDistance, 0.0f);
}

TEST(SimulationResultTest, DeviationsAreSignedAgainstAnyTargetHeading) {
  struct Case {
    float heading;
    Vector3 stop;
    float angle;
    float distance;
  };
  // Right of the target line is positive. 10 m aside at 100 m along is atan(0.1) = 5.710593
  // degrees, and the same sideways 10 m changes sign with the heading, as the two cases at 90
  // show.
  const Case cases[] = {
      {0.0f, Vector3(-10.0f, 0.0f, 100.0f), -5.710593f, -10.0f},  // left of +z
      {90.0f, Vector3(100.0f, 0.0f, -10.0f), 5.710593f, 10.0f},   // right of +x is -z
      {90.0f, Vector3(100.0f, 0.0f, 10.0f), -5.710593f, -10.0f},
      {0.0f, Vector3(0.0f, 0.0f, 80.0f), 0.0f, 0.0f},  // on the line: angle 0, distance +0
  };
  for (const Case& c : cases) {
    auto result = Result(true, c.heading);
    auto m = result->GetMetricsAtSnapshot(Snapshot(*result, 1.0f, c.stop, false, false), std::nullopt);
    EXPECT_NEAR(m->TotalDeviationAngle, c.angle, 1e-3f) << c.heading << " " << c.stop.x;
    EXPECT_NEAR(m->TotalDeviationDistance, c.distance, 1e-3f);
    EXPECT_EQ(m->CarryDeviationAngle, m->TotalDeviationAngle);  // still in the air: carry = total
  }
  auto onLine = Result(true);
  auto m = onLine->GetMetricsAtSnapshot(Snapshot(*onLine, 1.0f, Vector3(0.0f, 3.0f, 80.0f), false, false), std::nullopt);
  // -0 equals 0 in any ordinary comparison, including the table's last case, so the sign bit is
  // tested directly.
  EXPECT_FALSE(std::signbit(m->CarryDeviationDistance));
}

TEST(SimulationResultTest, MetricsInTheAirAndAtTheStart) {
  auto result = Result(true);
  const Vector3 rising(1.0f, 12.0f, 40.0f);
  // Before the landing and the apex, the current position and time stand in for both: carry equals
  // total, and the height so far, 12 m, is the apex height.
  auto m = result->GetMetricsAtSnapshot(Snapshot(*result, 1.5f, rising, false, false), std::nullopt);
  EXPECT_EQ(m->CarryImpactPosition, rising);
  EXPECT_FLOAT_EQ(m->CarryDuration, 1.5f);
  EXPECT_FLOAT_EQ(m->CarryDistance, m->TotalDistance);
  EXPECT_EQ(m->CarryApexPosition, rising);
  EXPECT_FLOAT_EQ(m->CarryApexDuration, 1.5f);
  EXPECT_FLOAT_EQ(m->ApexHeight, 12.0f);
  // No pin was given; -1 marks that, since a real distance cannot be negative.
  EXPECT_EQ(m->Proximity, -1.0f);

  // At the start the ball has no direction from its start point, so the deviations must come out
  // as 0 and not as NaN.
  auto atStart = result->GetMetricsAtSnapshot(Snapshot(*result, 0.0f, Vector3::zero(), false, false), std::nullopt);
  EXPECT_EQ(atStart->TotalDistance, 0.0f);
  EXPECT_EQ(atStart->TotalDeviationAngle, 0.0f);
  EXPECT_EQ(atStart->TotalDeviationDistance, 0.0f);
}

TEST(SimulationResultTest, PuttMetricsHaveNoCarry) {
  auto result = Result(false);
  // A start away from the origin shows that distances are taken from it: from (2, 3) to (4, 9) is
  // hypot(2, 6), about 6.32 m.
  result->Metrics->StartPosition = Vector3(2.0f, 1.0f, 3.0f);
  auto m = result->GetMetricsAtSnapshot(Snapshot(*result, 4.0f, Vector3(4.0f, 1.0f, 9.0f), true, true), std::nullopt);
  EXPECT_EQ(m->CarryDistance, 0.0f);
  EXPECT_EQ(m->CarryDuration, 0.0f);
  EXPECT_EQ(m->CarryDeviationAngle, 0.0f);
  EXPECT_EQ(m->CarryDeviationDistance, 0.0f);
  // Without carry, both flight positions fall back to the start, even though the snapshot is
  // flagged as landed and past its apex.
  EXPECT_EQ(m->CarryImpactPosition, result->Metrics->StartPosition);
  EXPECT_EQ(m->CarryApexPosition, result->Metrics->StartPosition);
  EXPECT_NEAR(m->TotalDistance, std::hypot(2.0f, 6.0f), 1e-5f);
  EXPECT_EQ(m->Proximity, -1.0f);
}

TEST(SimulationResultTest, FinalizedMetricsAreThoseOfTheLastSnapshotAndThePinComesFromTheHole) {
  auto result = Result(true);
  // With no snapshots there is no last one to read, so the call must leave the metrics as they
  // were.
  result->FinalizeShotMetrics();  // nothing to finalize yet
  EXPECT_EQ(result->Metrics->TotalDistance, 0.0f);

  result->Snapshots.push_back(Snapshot(*result, 0.0f, Vector3::zero(), false, false));
  result->Snapshots.push_back(Snapshot(*result, 0.02f, Vector3(0.0f, 0.0f, 30.0f), false, false));
  // The lookup is global, so it is cleared right after use to keep the pin from reaching later
  // tests. The pin's height of 5 m does not count: the expected proximity is 40 - 30 = 10, where a
  // 3-D distance would be about 11.2.
  ActivePinLookup::Install([] { return std::optional<Vector3>(Vector3(0.0f, 5.0f, 40.0f)); });
  result->FinalizeShotMetrics();
  ActivePinLookup::Clear();
  EXPECT_FLOAT_EQ(result->Metrics->TotalDistance, 30.0f);
  EXPECT_FLOAT_EQ(result->Metrics->Proximity, 10.0f);
  // The finalized proximity stays in the result's own metrics, while a new query without a pin
  // answers -1.
  EXPECT_EQ(result->GetMetricsAtSnapshot(result->Snapshots.back())->Proximity, -1.0f);
}

}  // namespace
}  // namespace Talvik::Test
