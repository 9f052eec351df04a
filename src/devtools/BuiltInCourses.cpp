/*
 * Turns a course choice into the list of archive URLs to load. BuildCourseList picks a course id,
 * a version, a hole list and a folder, and CourseBuilder expands the hole list into numbers and
 * appends one URL for each. The sampler choices chain several courses through one builder, while
 * the ranges and the warm-up return a fixed URL directly. Text that does not parse adds no URL and
 * raises no error.
 */
#include "src/devtools/BuiltInCourses.h"

#include <charconv>
#include <cstdio>

namespace Talvik::Developer {
namespace {

// Returns a narrower view of the same characters, so the caller's text has to outlive the result.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Accepts the text only if all of it is one number: "12a" stops before the end, an empty string
// has no digits and a value too big for int sets the error, so each gives nullopt. The leading
// plus is removed first because from_chars does not take one.
std::optional<int> Integer(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one empty part. The
// parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    // Without a separator left, `at` is npos and substr takes the whole remainder, which becomes
    // the last part.
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::string HoleUrl(std::string_view folder, std::string_view courseId, int hole, std::string_view version) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", hole);
  std::string url(folder);
  url.append(courseId).append("/Hole").append(number).append("/Hole").append(number).append("_");
  url.append(version).append(".zip");
  return url;
}

struct SamplerRow {
  const char* course;
  const char* version;
  const char* holes;
  std::string_view folder;
};

}  // namespace

std::vector<int> BuiltInCourses::CourseBuilder::RangeFromString(std::string_view text) {
  std::vector<int> holes;
  for (std::string_view part : Split(text, ',')) {
    part = Trim(part);
    // A dash makes the part a range, so "-5" splits into an empty piece and "5" and is skipped;
    // negative hole numbers cannot come out of this.
    if (part.find('-') != std::string_view::npos) {
      const auto pieces = Split(part, '-');
      if (pieces.size() != 2) continue;
      const auto a = Integer(Trim(pieces[0])), b = Integer(Trim(pieces[1]));
      if (!a || !b) continue;
      // The counter is wider than int, so a range ending at the largest int still terminates. A
      // reversed range such as 9-8 runs zero times.
      for (long long n = *a; n <= *b; ++n) holes.push_back(static_cast<int>(n));
    } else if (const auto n = Integer(part)) {
      holes.push_back(*n);
    }
  }
  return holes;
}

void BuiltInCourses::CourseBuilder::Build(std::vector<std::string>& urls, std::string_view courseId,
                                          std::string_view courseGenVersion, std::string_view holeNumbers,
                                          std::string_view folderUrl) {
  // URLs are appended in the order the holes are written, and a hole listed twice gives two URLs.
  for (const int hole : RangeFromString(holeNumbers)) urls.push_back(HoleUrl(folderUrl, courseId, hole, courseGenVersion));
}

BuiltInCourses::CourseBuilder BuiltInCourses::CourseBuilder::New(std::string_view courseId,
                                                                 std::string_view courseGenVersion,
                                                                 std::string_view holeNumbers,
                                                                 std::string_view folderUrl) {
  CourseBuilder builder;
  Build(builder._urls, courseId, courseGenVersion, holeNumbers, folderUrl);
  return builder;
}

BuiltInCourses::CourseBuilder& BuiltInCourses::CourseBuilder::Add(std::string_view courseId,
                                                                  std::string_view courseGenVersion,
                                                                  std::string_view holeNumbers,
                                                                  std::string_view folderUrl) {
  Build(_urls, courseId, courseGenVersion, holeNumbers, folderUrl);
  // Returning the builder itself lets calls be chained onto the same list.
  return *this;
}

std::vector<std::string> BuiltInCourses::BuildCourseList(Type type, TargetRangeType targetRangeType) {
  // A course may take several rows: "010283" appears once for hole 1 and once for hole 7, and
  // yields two URLs.
  static constexpr SamplerRow kBiome[] = {
      {"012315", "360620", "1", _standardURL}, {"002747", "370620", "1", _standardURL},
      {"010283", "390730", "1", _standardURL}, {"013886", "380520", "1", _standardURL},
      {"001258", "410760", "1", _standardURL}, {"010283", "390730", "7", _standardURL},
  };
  static constexpr SamplerRow kEnhanced[] = {
      {"000020", "420620", "8", _enhancedURL},  {"000660", "4202520", "5", _enhancedURL},
      {"001258", "420760", "2", _enhancedURL},  {"000757", "420620", "5", _enhancedURL},
      {"013903", "420720", "15", _enhancedURL},
  };
  // The first row starts the builder and the loop adds the rest from index 1, so a table needs at
  // least one row. Row order is the order of the resulting URLs.
  const auto sampler = [](const auto& rows) {
    auto builder = CourseBuilder::New(rows[0].course, rows[0].version, rows[0].holes, rows[0].folder);
    for (std::size_t i = 1; i < std::size(rows); ++i) builder.Add(rows[i].course, rows[i].version, rows[i].holes, rows[i].folder);
    return builder.Urls();
  };
  switch (type) {
    case Type::BiomeSampler: return sampler(kBiome);
    case Type::EnhancedSampler: return sampler(kEnhanced);
    case Type::ShadowGlen: return CourseBuilder::New("012315", "360620", "1-18", _standardURL).Urls();
    case Type::Cascata: return CourseBuilder::New("002747", "370620", "1-18", _standardURL).Urls();
    case Type::PebbleBeach: return CourseBuilder::New("010283", "390730", "1-18", _standardURL).Urls();
    case Type::TPCSawgrass: return CourseBuilder::New("013886", "380520", "1-18", _standardURL).Urls();
    case Type::Augusta: return CourseBuilder::New("001258", "280710", "1-18", _standardURL).Urls();
    case Type::Pebble_Enhanced_WIP: return CourseBuilder::New("010283", "420730", "7", _enhancedURL).Urls();
    case Type::TargetRange:
      switch (targetRangeType) {
        case TargetRangeType::GreenValley: return {"assets://TargetRange/15/Hole01_280000.zip"};
        case TargetRangeType::CrookedCreek: return {"assets://TargetRange/16/Hole01_280000.zip"};
        case TargetRangeType::PalmIsland: return {"assets://TargetRange/17/Hole01_280000.zip"};
      }
      // Reached only by a value outside the named enumerators, for instance a number cast to the
      // enum; the caller then gets an empty list.
      return {};
    case Type::DistanceRange: return {"assets://DistanceRange/18/Hole01_280000.zip"};
    case Type::WarmUp: return {"assets://WarmUp/WarmUpTestMap.zip"};
  }
  return {};
}

}  // namespace Talvik::Developer
