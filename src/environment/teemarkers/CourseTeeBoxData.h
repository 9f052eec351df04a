#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Talvik::Features::TeeBoxMarkers {

struct TeeBoxInfo {
  int TeeNumber = 0;
  std::string TeeName;
  int TeeType = 0;
};

// One course's tee names from the packaged tee table.
struct CourseTeeBoxData {
  std::int32_t CourseQID = 0;  // 0 when no line matched
  std::vector<TeeBoxInfo> TeeBoxesInfo;

  static constexpr const char* TablePath = "TeeBoxInfo/teebox_info.csv";

  // The first line of the table whose id is id. Lines end in "\n" or "\r\n"; a malformed
  // line counts as not matching, a malformed entry is skipped.
  static CourseTeeBoxData Parse(std::string_view table, std::int32_t id);
  // From the packaged table; no table gives id 0 and no tees.
  static CourseTeeBoxData Load(std::int32_t id);
};

}  // namespace Talvik::Features::TeeBoxMarkers
