/*
 * Checks several small host helpers against recorded calls and captured log lines: the temperature
 * query, the course access report and the analytics calls with their record types. Tests that need
 * a particular answer install their own callback on the answering host, while the course report is
 * read from the fixture's ordinary host. The last test needs no host, as it checks how points in
 * time become text and how a record is written as JSON.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "component/ComponentFixture.h"
#include "component/shared/host/AnsweringHost.h"
#include "engine/io/JsonWriter.h"
#include "src/shared/host/AnalyticsManager.h"
#include "src/shared/host/AndroidTemperaturePlugin.h"
#include "src/shared/host/ReportCourseAccess.h"
#include "src/shared/host/RoundTripTime.h"
#include "src/shared/host/SessionProgressData.h"

namespace Talvik::Test {
namespace {

using engine::HostValue;

class MinorPluginsTest : public ComponentTest {
 protected:
  AnsweringHost answering;
};

TEST_F(MinorPluginsTest, TemperatureIsAskedOfTheClassOnEveryQuery) {
  // Other methods get no answer, so a stray call would still be recorded and would upset the count
  // below.
  answering.Install([](const engine::HostCall& call) -> std::optional<HostValue> {
    if (call.method == "getTemperature") return HostValue::Int(38);
    return std::nullopt;
  });
  engine::LogCapture capture;
  EXPECT_EQ(Shared::AndroidTemperaturePlugin::GetTemperature(), 38);
  EXPECT_EQ(Shared::AndroidTemperaturePlugin::GetTemperature(), 38);
  // Two queries make exactly two calls: no reading is cached, and a static method needs no
  // getInstance first.
  ASSERT_EQ(answering.calls.size(), 2u);
  for (const auto& call : answering.calls) {
    EXPECT_EQ(call.className, "com.talvik.unity.apps.golf.TemperatureUnityPlugin");
    EXPECT_EQ(call.method, "getTemperature");
    EXPECT_TRUE(call.isStatic);
    EXPECT_TRUE(call.args.empty());
    EXPECT_EQ(call.expected, HostValue::Type::Int);
  }
  EXPECT_EQ(capture.Texts(engine::LogType::Info),
            (std::vector<std::string>{"[AndroidTemperaturePlugin] Temperature: 38°C",
                                      "[AndroidTemperaturePlugin] Temperature: 38°C"}));
}

TEST_F(MinorPluginsTest, WithoutTheHostClassTheTemperatureIsZeroAndTheFailureLogged) {
  // With no callback the call fails, and the helper turns that failure into 0 and an error line
  // instead of letting an exception out.
  engine::HostPlugin::SetCallback(nullptr);
  engine::LogCapture capture;
  EXPECT_EQ(Shared::AndroidTemperaturePlugin::GetTemperature(), 0);
  EXPECT_EQ(capture.Texts(engine::LogType::Error),
            std::vector<std::string>{"[AndroidTemperaturePlugin] Failed to get temperature: No host to call "
                                     "com.talvik.unity.apps.golf.TemperatureUnityPlugin.getTemperature"});
  // A text answer to a call that expects an int is a failure too. The capture still holds the
  // first error, so the total becomes 2.
  answering.Install([](const engine::HostCall&) -> std::optional<HostValue> { return HostValue::String("warm"); });
  EXPECT_EQ(Shared::AndroidTemperaturePlugin::GetTemperature(), 0);
  EXPECT_EQ(capture.Texts(engine::LogType::Error).size(), 2u);
}

TEST_F(MinorPluginsTest, CourseAccessPostsTheUsageRecordWithTheFullLeaderboardId) {
  engine::LogCapture capture;
  // Five billion does not fit in 32 bits, so a narrowed leaderboard id would show up as a
  // different number in the JSON.
  Shared::ReportCourseAccess::Report(12, -3, 5'000'000'000LL);
  const std::string json = R"({"courseId":12,"providerId":-3,"golfSimLeaderboardId":5000000000})";
  EXPECT_EQ(host.Notifications(), std::vector<std::string>{"Course3dAccessedByUser=" + json});
  // The helper logs its raw values first, and the line about the post follows.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "12, -3, 5000000000",
                                 "postNotificationStringValue. name: Course3dAccessedByUser, value: " + json,
                             }));
}

TEST_F(MinorPluginsTest, AnalyticsLeavesNoTrace) {
  // The host is installed so that a call from the analytics code would be recorded; the test then
  // expects none.
  answering.Install([](const engine::HostCall&) -> std::optional<HostValue> { return std::nullopt; });
  engine::LogCapture capture;
  const auto now = std::chrono::system_clock::now();
  Shared::AnalyticsManager::LogEvent(Shared::AnalyticsEventType::ShotTaken, std::string("data"));
  Shared::AnalyticsManager::LogSessionStartEvent(Shared::SessionStartedEvent(now, Shared::SessionType::TargetRange));
  Shared::AnalyticsManager::CheckForPreviousSessionAnalytics();
  Shared::AnalyticsManager::LogSessionEndedEvent(Shared::SessionEndedEvent(now));
  Shared::AnalyticsManager::LogSessionProgress();
  EXPECT_TRUE(capture.Texts().empty());
  EXPECT_TRUE(answering.calls.empty());
}

TEST(AnalyticsRecordsTest, TimesAreRoundTripIsoText) {
  using namespace std::chrono;
  const sys_days day = year{2024} / May / 1;
  // The text has seven decimals and the rest is cut off, not rounded: 123456789 ns gives .1234567,
  // where rounding would give .1234568.
  const auto time = day + 9h + 3min + 7s + nanoseconds(123'456'789);
  EXPECT_EQ(Shared::RoundTripTime(time), "2024-05-01T09:03:07.1234567Z");
  // A time just before the epoch must borrow from the second before it. Cutting toward zero would
  // give a wrong second or a negative fraction.
  EXPECT_EQ(Shared::RoundTripTime(system_clock::time_point{} - nanoseconds(100)), "1969-12-31T23:59:59.9999999Z");
  // The seven decimals are written even when they are zero, so the text has the same length as the
  // others.
  EXPECT_EQ(Shared::RoundTripTime(sys_days(year{2000} / January / 1)), "2000-01-01T00:00:00.0000000Z");

  Shared::SessionStartedEvent started(time, Shared::SessionType::WarmUp);
  EXPECT_EQ(started.StartTime, "2024-05-01T09:03:07.1234567Z");
  EXPECT_EQ(started.SessionType, Shared::SessionType::WarmUp);
  EXPECT_EQ(Shared::SessionProgressData(time).StartTime, "2024-05-01T09:03:07.1234567Z");
  EXPECT_EQ(Shared::SessionEndedEvent(time).EndTime, "2024-05-01T09:03:07.1234567Z");
  // The text constructor keeps what it is given and does not parse it as a time.
  EXPECT_EQ(Shared::SessionEndedEvent(std::string("yesterday")).EndTime, "yesterday");
  // The enum goes into the JSON as its number, so reordering the session types would change the
  // written data.
  EXPECT_EQ(engine::JsonWriter::Write(started), R"({"StartTime":"2024-05-01T09:03:07.1234567Z","SessionType":3})");
  EXPECT_EQ(static_cast<int>(Shared::AnalyticsEventType::SessionEnded), 18);
}

}  // namespace
}  // namespace Talvik::Test
