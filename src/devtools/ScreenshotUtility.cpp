/*
 * Builds a file name for a screenshot from the loaded hole and the local clock.
 * GenerateDefaultFileName asks GetCourseName for the course, which looks up the hole's global id
 * in a packaged text table and strips the name to letters and digits. An empty course name is left
 * out together with its underscore.
 */
#include "src/devtools/ScreenshotUtility.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"
#include "engine/io/PackagedFiles.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/IHoleMap.h"

namespace Talvik::Developer {
namespace {

// Letters and digits by their Unicode classes, so accented and non-Latin names keep their letters.
std::string LettersAndDigits(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    // Moves i past one whole character and sets c negative for malformed bytes, which are dropped;
    // the original bytes of a kept character are copied unchanged.
    U8_NEXT(bytes, i, length, c);
    if (c >= 0 && u_isalnum(c)) out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

}  // namespace

std::string ScreenshotUtility::GetCourseName(std::int32_t id) {
  if (id < 1 || !engine::PackagedFiles::Exists(CourseNamesFile)) return {};
  const auto lines = engine::PackagedFiles::ReadAllLines(CourseNamesFile);
  if (static_cast<std::size_t>(id) > lines.size()) return {};
  // Ids count from 1, so id 1 reads lines[0].
  const std::string& line = lines[static_cast<std::size_t>(id) - 1];
  // Without a tab, find returns npos and substr takes the whole line.
  return LettersAndDigits(std::string_view(line).substr(0, line.find('\t')));
}

std::string ScreenshotUtility::GenerateDefaultFileName(std::string_view extension, bool includeCourseName) {
  std::int32_t id = 0, hole = 0;
  if (auto* map = Features::HoleMap::HoleMapProvider::Instance())
    if (const auto* info = map->HoleInfo()) {
      id = info->GlobalId;
      hole = info->HoleNumber;
    }
  std::string name = "KWP_";
  if (includeCourseName)
    if (const std::string course = GetCourseName(id); !course.empty()) name += course + "_";
  const std::tm local = engine::Time::localNow();
  char rest[96];
  std::snprintf(rest, sizeof rest, "QID_%d_Hole_%02d_%04d-%02d-%02d_%02d-%02d-%02d.", id, hole, local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name + rest + std::string(extension);
}

}  // namespace Talvik::Developer
