/*
 * Checks how shot metrics become numbers and display texts. A raw value comes either from the
 * launch or putt record or, for the dynamic metrics, from the simulated results; it is then
 * converted to the user's unit, formatted, and joined with a localised name and unit. The format
 * cases need no setup, while the others use a fixture whose fake host answers the localisation
 * calls. Missing data has to come out as an empty optional, not as zero.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "component/shared/host/AnsweringHost.h"
#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/core/Log.h"
#include "src/ballflight/sim/ShotMetrics.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/records/FullPuttDataDTO.h"

namespace Talvik::Test {
namespace {

using Features::ShotMetrics::MetricType;
using Features::ShotMetrics::ShotMetrics;
using Features::ShotSim::SimulatedShotMetrics;
using Text = std::optional<std::string>;

TEST(ShotMetricsFormatTest, ValuesPrintWithTheirMetricsDecimalsAndSide) {
  struct Case {
    MetricType metric;
    float value;
    const char* text;
  };
  // The sign turns into a side letter, and its meaning depends on the metric: a positive launch
  // direction is right, a positive spin axis or sidespin is left. Whole-number ties go to the even
  // neighbour (2.5 gives 2, 3.5 gives 4, 2712.5 gives 2712), but with one decimal 231.25 gives
  // 231.3. A direction that rounds to zero, such as 0.04, loses its letter, while zero sidespin
  // keeps L.
  const Case cases[] = {
      {MetricType::LaunchDirection, 2.34f, "2.3°R"},
      {MetricType::LaunchDirection, -2.34f, "2.3°L"},
      {MetricType::LaunchDirection, 0.04f, "0.0°"},
      {MetricType::LaunchDirection, 0.1f, "0.1°R"},
      {MetricType::SpinAxis, 3.0f, "3.0°L"},
      {MetricType::SpinAxis, -3.0f, "3.0°R"},
      {MetricType::Sidespin, -2.5f, "2R"},
      {MetricType::Sidespin, 2.5f, "2L"},
      {MetricType::Sidespin, 3.5f, "4L"},
      {MetricType::Sidespin, 0.0f, "0L"},
      {MetricType::AttackAngle, 1.26f, "+1.3°"},
      {MetricType::AttackAngle, -1.26f, "-1.3°"},
      {MetricType::AttackAngle, 0.0f, "0.0°"},
      {MetricType::LaunchAngle, 12.0f, "12.0°"},
      {MetricType::SmashFactor, 67.1f / 45.0f, "1.49"},
      {MetricType::SpinRate, 2712.5f, "2712"},
      {MetricType::Backspin, 2713.5f, "2714"},
      {MetricType::CarryDistance, 231.25f, "231.3"},
      {MetricType::ApexHeight, 27.5f, "28"},
      {MetricType::BallSpeed, 0.05f, "0.1"},
      {MetricType::TotalDeviationAngle, -12.0f, "12.0°L"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShotMetrics::GetFormattedMetricValue(c.value, c.metric), c.text)
        << engine::EnumName(c.metric) << " " << c.value;
  }
}

TEST(ShotMetricsFormatTest, TheEightSimulatedMetricsAreDynamic) {
  int dynamic = 0;
  // Walks the enum by number, so a metric added after value 20 is not counted until this bound is
  // raised.
  for (int i = 0; i <= 20; ++i) dynamic += ShotMetrics::IsDynamicMetric(static_cast<MetricType>(i)) ? 1 : 0;
  EXPECT_EQ(dynamic, 8);
  EXPECT_TRUE(ShotMetrics::IsDynamicMetric(MetricType::Proximity));
  EXPECT_FALSE(ShotMetrics::IsDynamicMetric(MetricType::BallSpeed));
  EXPECT_EQ(ShotMetrics::MetaInfo(MetricType::ClubPath).LocalizationKey, "golf_lbl_metric_ball_flights_club_path");
}

// Supplies localised texts from a map through a fake host. The localisation plugin is reset before
// and after each test, so no text looked up in one test can serve another.
class ShotMetricsTest : public SettingsStoresTest {
 protected:
  void SetUp() override {
    SettingsStoresTest::SetUp();
    Shared::LocalizationPlugin::Reset();
    answering.Install([this](const engine::HostCall& call) -> std::optional<engine::HostValue> {
      // Two kinds of miss are kept apart: another method gets no answer at all, while an unknown
      // text key gets an answer that is null.
      if (call.method != "getLocalizedStringNoParam") return std::nullopt;
      auto found = texts.find(call.args.at(0).text);
      return found == texts.end() ? engine::HostValue::Null() : engine::HostValue::String(found->second);
    });
  }
  void TearDown() override {
    Shared::LocalizationPlugin::Reset();
    SettingsStoresTest::TearDown();
  }

  // The ball values are launch angle, direction, speed, spin axis and spin rate; the club values
  // are speed, face, path and attack angle. The attack angle is left unset to stand for a reading
  // the device did not deliver.
  static Shared::FullLaunchDataDTO Launch() {
    Shared::FullLaunchDataDTO record;
    record.ballDataDTO = Shared::DeviceLaunchBallDataDTO{12.5f, -1.2f, 67.1f, 30.0f, 3000.0f};
    record.clubDataDTO = Shared::DeviceLaunchClubDataDTO{45.0f, 2.0f, -1.5f, std::nullopt};
    return record;
  }

  std::map<std::string, std::string> texts{
      {"golf_lbl_carry_distance", "Carry"}, {"golf_lbl_back_spin", "Back spin"}, {"golf_lbl_ball_speed", "Ball speed"},
      {"lbl_meter", "m"},                   {"lbl_yard", "yd"},                  {"lbl_foot", "ft"},
      {"lbl_mph", "mph"},                   {"common_abbrev_revolutions_per_minute_string", "rpm"},
  };
  // The handler installed in SetUp reads texts through this fixture, and texts is declared
  // earlier, so it is destroyed later.
  AnsweringHost answering;
};

TEST_F(ShotMetricsTest, LaunchRecordMetricsFromTheBallAndClub) {
  const Shared::FullLaunchDataDTO launch = Launch();
  struct Case {
    MetricType metric;
    std::optional<float> raw;
  };
  // Spin is split by its axis: 3000 rpm at 30 degrees gives 2598 rpm of backspin and 1500 rpm of
  // sidespin. Face to path is 2.0 - (-1.5) = 3.5, and the smash factor is 67.1 / 45 = 1.491.
  const Case cases[] = {
      {MetricType::Backspin, 3000.0f * std::cos(30.0f * 0.017453292f)},
      {MetricType::Sidespin, 3000.0f * std::sin(30.0f * 0.017453292f)},
      {MetricType::BallSpeed, 67.1f},
      {MetricType::SpinAxis, 30.0f},
      {MetricType::SpinRate, 3000.0f},
      {MetricType::LaunchAngle, 12.5f},
      {MetricType::LaunchDirection, -1.2f},
      {MetricType::ClubSpeed, 45.0f},
      {MetricType::ClubFace, 2.0f},
      {MetricType::ClubPath, -1.5f},
      {MetricType::FaceToPath, 3.5f},
      {MetricType::AttackAngle, std::nullopt},
      {MetricType::SmashFactor, 67.1f / 45.0f},
      {MetricType::CarryDistance, std::nullopt},  // dynamic, no simulated metrics given
  };
  for (const Case& c : cases) {
    const std::optional<float> raw = ShotMetrics::GetRawMetricValue(c.metric, &launch, nullptr);
    // Stops the test on a mismatch, so the dereference of c.raw below happens only when both sides
    // hold a value.
    ASSERT_EQ(raw.has_value(), c.raw.has_value()) << engine::EnumName(c.metric);
    if (raw) {
      EXPECT_NEAR(*raw, *c.raw, 1e-3f) << engine::EnumName(c.metric);
    }
  }

  // Dynamic metrics need just the simulated results, even with no record, and the -1 proximity
  // passes through unchanged. Ball speed needs the record, so the simulated results alone cannot
  // supply it.
  SimulatedShotMetrics metrics;
  metrics.CarryDistance = 201.0f;
  metrics.Proximity = -1.0f;
  EXPECT_EQ(ShotMetrics::GetRawMetricValue(MetricType::CarryDistance, &launch, &metrics), 201.0f);
  EXPECT_EQ(ShotMetrics::GetRawMetricValue(MetricType::Proximity, nullptr, &metrics), -1.0f);
  EXPECT_EQ(ShotMetrics::GetRawMetricValue(MetricType::BallSpeed, nullptr, &metrics), std::nullopt);

  // Takes the data away piece by piece: a club speed of zero, which cannot be divided by, then no
  // club data, then no ball data. Each stage must give an empty optional.
  Shared::FullLaunchDataDTO noClub = launch;
  noClub.clubDataDTO->clubHeadSpeed = 0.0f;
  EXPECT_FALSE(ShotMetrics::GetSmashFactor(noClub));
  noClub.clubDataDTO.reset();
  EXPECT_FALSE(ShotMetrics::GetSmashFactor(noClub));
  EXPECT_EQ(ShotMetrics::GetMetricFromShot(MetricType::SmashFactor, &noClub, nullptr).Value, std::nullopt);
  noClub.ballDataDTO.reset();
  EXPECT_FALSE(ShotMetrics::GetRawMetricValue(MetricType::BallSpeed, &noClub, nullptr));
}

TEST_F(ShotMetricsTest, DisplayTextsInTheUsersUnits) {
  const Shared::FullLaunchDataDTO launch = Launch();
  SimulatedShotMetrics metrics;
  metrics.CarryDistance = 200.0f;
  // The units are global settings read when a text is made, so they are set before the first
  // metric is requested.
  Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Yards);
  Shared::Measurement::SetPuttingDistanceUnitType(Shared::DistanceUnitType::Feet);
  Shared::Measurement::SetSpeedUnitType(Shared::SpeedUnitType::MilesPerHour);

  const auto carry = ShotMetrics::GetMetricFromShot(MetricType::CarryDistance, &launch, &metrics);
  EXPECT_EQ(carry.Name, Text("Carry"));
  EXPECT_EQ(carry.Value, Text("218.7"));  // 200 x 1.0936
  EXPECT_EQ(carry.Unit, Text("yd"));

  const auto speed = ShotMetrics::GetMetricFromShot(MetricType::BallSpeed, &launch, nullptr);
  // 67.1 m/s x 2.23694 = 150.098 mph, shown with one decimal.
  EXPECT_EQ(speed.Value, Text("150.1"));
  EXPECT_EQ(speed.Unit, Text("mph"));

  const auto angle = ShotMetrics::GetMetricFromShot(MetricType::LaunchAngle, &launch, nullptr);
  EXPECT_EQ(angle.Value, Text("12.5°"));
  // The degree sign is already part of the value text, so an angle has no separate unit.
  EXPECT_EQ(angle.Unit, std::nullopt);

  Shared::FullPuttDataDTO putt;
  putt.puttDataDTO = Shared::DevicePuttDataDTO{0.0f, 1.0f, 2.0f};
  SimulatedShotMetrics rolled;
  rolled.TotalDistance = 3.0f;
  // A putt record selects the putting unit: 3 m x 3.28084 = 9.84 ft. The yards set above would
  // have given 3.3.
  EXPECT_EQ(ShotMetrics::GetMetricFromShot(MetricType::TotalDistance, &putt, &rolled).Value, Text("9.8"));
  EXPECT_EQ(ShotMetrics::GetMetricFromShot(MetricType::TotalDistance, &putt, &rolled).Unit, Text("ft"));
  const auto backspin = ShotMetrics::GetMetricFromShot(MetricType::Backspin, &putt, nullptr);
  EXPECT_EQ(backspin.Name, Text("Back spin"));
  // A putt record carries no spin, yet the name and unit are still filled in, so a display can
  // label the empty value.
  EXPECT_EQ(backspin.Value, std::nullopt);
  EXPECT_EQ(backspin.Unit, Text("rpm"));
  EXPECT_EQ(ShotMetrics::GetRawMetricValue(MetricType::BallSpeed, &putt, nullptr), 2.0f);
}

TEST_F(ShotMetricsTest, OtherRecordsAreNamedInAnError) {
  engine::LogCapture log;
  Shared::BaseFullShotDataDTO base;
  EXPECT_FALSE(ShotMetrics::GetRawMetricValue(MetricType::BallSpeed, &base, nullptr));
  // A record of a type that has no reader gives no value and one error naming that type. A null
  // record, tried below, counts as no shot and logs nothing.
  EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"Unrecognized ShotType: BaseFullShotDataDTO"});
  log.Clear();
  EXPECT_FALSE(ShotMetrics::GetRawMetricValue(MetricType::BallSpeed, nullptr, nullptr));
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
}  // namespace Talvik::Test
