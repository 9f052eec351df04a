#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Talvik::Developer {

// Names developer screenshots of the loaded hole after the product, course, hole and local time:
// "KWP_SampleCourseNo2_QID_10283_Hole_07_2025-12-03_14-25-01.png".
class ScreenshotUtility {
 public:
  static constexpr const char* CourseNamesFile = "Developer/sparse_course_names.csv";

  // Without a loaded hole: no course part, id 0 and hole 0.
  static std::string GenerateDefaultFileName(std::string_view extension, bool includeCourseName);
  // The name on line `id` of the packaged table (up to the first tab), letters and digits of
  // any script only; empty for an id below 1, past the table, or without the table.
  static std::string GetCourseName(std::int32_t id);
  static void SimpleCapture() {}
};

}  // namespace Talvik::Developer
