/*
 * Reads one course's tee boxes from a packaged text table. A line holds an id, a bar and
 * comma-separated entries, each made of a number, a colon, a name and optionally a digit after an
 * opening parenthesis. Load fetches the text and Parse picks the first line with the wanted id.
 * Malformed lines and entries are skipped without a message.
 */
#include "src/environment/teemarkers/CourseTeeBoxData.h"

#include <charconv>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"

namespace Talvik::Features::TeeBoxMarkers {

namespace {

// Keeps empty pieces: "a,,b" gives three and an empty text gives one. The pieces are views into
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool ParseInt(std::string_view text, int& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return false;
  // from_chars does not accept a leading plus, so it is removed first.
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12a" fails although value already holds 12, so value counts
  // only when the result is true.
  return error == std::errc() && end == text.data() + text.size();
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
  return true;
}

}  // namespace

// For id 7, "7|1:Blue(2),2:Red,3:Blue(1)" yields Blue with number 1 and type 2, and Red with
// number 2 and its default type; the second Blue is dropped because the first entry of a name
// wins. An id that no line has gives a default-constructed result.
CourseTeeBoxData CourseTeeBoxData::Parse(std::string_view table, std::int32_t id) {
  CourseTeeBoxData course;
  for (std::string_view line : Split(table, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;
    int lineId = 0;
    if (!ParseInt(line.substr(0, bar), lineId) || lineId != id) continue;
    for (std::string_view entry : Split(line.substr(bar + 1), ',')) {
      // A trailing comma leaves such an empty piece.
      if (IsBlank(entry)) continue;
      const std::size_t colon = entry.find(':');
      TeeBoxInfo info;
      if (colon == std::string_view::npos || !ParseInt(entry.substr(0, colon), info.TeeNumber)) continue;
      const std::string_view rest = entry.substr(colon + 1);
      const std::size_t paren = rest.find('(');
      // Without a parenthesis, paren is npos and substr takes the whole rest. Spaces in the name
      // are kept.
      info.TeeName = std::string(rest.substr(0, paren));
      if (paren != std::string_view::npos && paren + 1 < rest.size() && rest[paren + 1] >= '0' && rest[paren + 1] <= '9')
        info.TeeType = rest[paren + 1] - '0';
      bool duplicate = false;
      for (const TeeBoxInfo& kept : course.TeeBoxesInfo) duplicate = duplicate || kept.TeeName == info.TeeName;
      if (!duplicate) course.TeeBoxesInfo.push_back(std::move(info));
    }
    // Set once the id was found, even if no entry on its line was usable.
    course.CourseQID = id;
    return course;
  }
  return course;
}

CourseTeeBoxData CourseTeeBoxData::Load(std::int32_t id) {
  // A missing table gives an empty result without a log entry here, unlike a failed read below.
  if (!engine::PackagedFiles::IsInitialised() || !engine::PackagedFiles::Exists(TablePath)) return {};
  try {
    // Parse copies the names into strings, so the result does not depend on the text after this
    // statement.
    return Parse(engine::PackagedFiles::ReadAllText(TablePath), id);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Tee table not read: ") + e.what());
    return {};
  }
}

}  // namespace Talvik::Features::TeeBoxMarkers
