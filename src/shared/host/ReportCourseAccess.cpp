/*
 * Packs three ids into a JSON record and posts it to the host as the text value of a single
 * notification. Nothing is kept between calls.
 */
#include "src/shared/host/ReportCourseAccess.h"

#include "engine/core/Log.h"
#include "engine/io/JsonWriter.h"
#include "src/shared/host/Notification.h"
#include "src/shared/host/NotificationPlugin.h"

namespace Talvik::Shared {

// The member names listed in TALVIK_JSON_FIELDS describe the record, so renaming a member affects
// what the host reads.
std::string ReportCourseAccess::CourseUsageDTO::ToJSON() const { return engine::JsonWriter::Write(*this); }

void ReportCourseAccess::Report(std::int32_t courseId, std::int32_t providerId, std::int64_t leaderboardId) {
  engine::Log::Info(std::to_string(courseId) + ", " + std::to_string(providerId) + ", " +
                    std::to_string(leaderboardId));
  CourseUsageDTO usage;
  usage.courseId = courseId;
  usage.providerId = providerId;
  usage.golfSimLeaderboardId = leaderboardId;
  // The JSON is a std::string, so this picks the text overload.
  NotificationPlugin::PostNotification(Notification::Name::Course3DAccessedByUser(), usage.ToJSON());
}

}  // namespace Talvik::Shared
