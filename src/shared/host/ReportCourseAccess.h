#pragma once

#include <cstdint>
#include <string>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// Tells the host that a 3D course has been opened ("Course3dAccessedByUser" with a small
// JSON record). Host failures are not caught.
class ReportCourseAccess {
 public:
  static void Report(std::int32_t courseId, std::int32_t providerId, std::int64_t leaderboardId);

 private:
  struct CourseUsageDTO {
    std::int32_t courseId = 0;
    std::int32_t providerId = 0;
    std::int64_t golfSimLeaderboardId = 0;

    std::string ToJSON() const;

    TALVIK_JSON_FIELDS(CourseUsageDTO, courseId, providerId, golfSimLeaderboardId)
  };
};

}  // namespace Talvik::Shared
