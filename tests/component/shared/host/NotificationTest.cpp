/*
 * Checks the notification names and the way a post travels through NotificationPlugin to the host.
 * A name wraps an optional text, and the type of the posted value selects the host method. A post
 * writes its log line before it calls the host, so the line is there even when the call throws.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "src/shared/host/Notification.h"
#include "src/shared/host/NotificationPlugin.h"

namespace Talvik::Test {
namespace {

using Shared::Notification;
using Shared::NotificationPlugin;

TEST(NotificationNameTest, WireNamesAndFreshObjects) {
  // The wire text has a small "d" in "3d" although the method is spelled with a capital, so it
  // cannot be derived from the method name.
  EXPECT_EQ(*Notification::Name::Course3DAccessedByUser().Value, "Course3dAccessedByUser");
  EXPECT_EQ(*Notification::Name::TrainingModeShotProcessedEnd().Value, "TrainingModeShotProcessedEnd");
  EXPECT_EQ(*Notification::Name::OnCoursePracticeShowMetricsDescription().Value, "OnCoursePracticeShowMetricsDescription");
  auto a = Notification::Name::UnityInterfaceReady();
  auto b = Notification::Name::UnityInterfaceReady();
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.Value, b.Value);
  Notification::Name empty(std::nullopt);
  // Without a value, ToString falls back to the name of the type instead of an empty text.
  EXPECT_EQ(empty.ToString(), "Talvik.Shared.Notification+Name");
}

class NotificationPluginTest : public ComponentTest {};

TEST_F(NotificationPluginTest, EachFormLogsFirstThenCallsTheHost) {
  engine::LogCapture capture;
  // The typed empty optional selects the string form. Its log line ends after "value: ", while the
  // host receives Null and not an empty string.
  NotificationPlugin::PostNotification(Notification::Name::TrainingModeShotSelected(), std::optional<std::string>());
  NotificationPlugin::PostNotification(Notification::Name::TrainingModeShotSelected(), "key-1");
  NotificationPlugin::PostNotification(Notification::Name::ClubTrackDidStop(), 42);
  NotificationPlugin::PostNotification(Notification::Name::ClubTrackDidStop(), 1.5f);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "postNotificationStringValue. name: TrainingModeShotSelected, value: ",
                                 "postNotificationStringValue. name: TrainingModeShotSelected, value: key-1",
                                 "postNotificationIntValue. name: ClubTrackDidStop, value: 42",
                                 "postNotificationFloatValue. name: ClubTrackDidStop, value: 1.5",
                             }));
  // getInstance once, then the four posts; an absent value stays absent.
  ASSERT_EQ(host.calls.size(), 5u);
  EXPECT_EQ(host.calls[1].method, "postNotificationStringValue");
  EXPECT_EQ(host.calls[1].args[1].type, engine::HostValue::Type::Null);
  // The fetch takes index 0, so the third post is call 3 and carries the integer as a number.
  EXPECT_EQ(host.calls[3].args[1].integer, 42);
  EXPECT_EQ(host.calls[4].args[1].number, 1.5f);
}

TEST_F(NotificationPluginTest, AMissingHostFailsEveryPostAfterLoggingIt) {
  engine::HostPlugin::SetCallback(nullptr);
  engine::LogCapture capture;
  EXPECT_THROW(NotificationPlugin::PostNotification(Notification::Name::UnityInterfaceReady()), engine::HostCallException);
  // The plugin remembers that its object could not be fetched, so installing a host afterwards
  // does not help and no call reaches it.
  host.Install();  // the first failure is not retried
  EXPECT_THROW(NotificationPlugin::PostNotification(Notification::Name::TrainingModeDidStop()), engine::HostCallException);
  // Both posts threw, yet both left a line, because logging comes first.
  EXPECT_EQ(capture.Texts().size(), 2u);
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace Talvik::Test
