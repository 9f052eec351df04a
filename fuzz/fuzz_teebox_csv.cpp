// Arbitrary text as the tee table, asked for the id of its first line (the matching path)
// and for one no line has. A course found has that id and tees of distinct names.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/environment/teemarkers/CourseTeeBoxData.h"

namespace {

using Talvik::Features::TeeBoxMarkers::CourseTeeBoxData;

void Check(const CourseTeeBoxData& data, std::int32_t id) {
  if (data.CourseQID != 0 && data.CourseQID != id) std::abort();
  for (std::size_t i = 0; i < data.TeeBoxesInfo.size(); ++i)
    for (std::size_t j = i + 1; j < data.TeeBoxesInfo.size(); ++j)
      if (data.TeeBoxesInfo[i].TeeName == data.TeeBoxesInfo[j].TeeName) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view table(reinterpret_cast<const char*>(data), size);
  std::string_view first = table.substr(0, table.find('|'));
  while (!first.empty() && (first.front() == ' ' || first.front() == '+')) first.remove_prefix(1);
  std::int32_t id = 0;
  std::from_chars(first.data(), first.data() + first.size(), id);
  Check(CourseTeeBoxData::Parse(table, id), id);
  Check(CourseTeeBoxData::Parse(table, -7), -7);
  return 0;
}
