#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace Talvik::Developer {

// The packaged hole archives development scenes load instead of the host's ("assets://" URLs).
class BuiltInCourses {
 public:
  enum class Type : std::int32_t {
    BiomeSampler = 0,
    EnhancedSampler = 1,
    ShadowGlen = 2,
    Cascata = 3,
    PebbleBeach = 4,
    TPCSawgrass = 5,
    Augusta = 6,
    Pebble_Enhanced_WIP = 7,
    TargetRange = 8,
    DistanceRange = 9,
    WarmUp = 10,
  };
  enum class TargetRangeType : std::int32_t { GreenValley = 0, CrookedCreek = 1, PalmIsland = 2 };
  TALVIK_NESTED_ENUM_NAMES(Type, BiomeSampler, EnhancedSampler, ShadowGlen, Cascata, PebbleBeach, TPCSawgrass,
                           Augusta, Pebble_Enhanced_WIP, TargetRange, DistanceRange, WarmUp)
  TALVIK_NESTED_ENUM_NAMES(TargetRangeType, GreenValley, CrookedCreek, PalmIsland)

  static constexpr std::string_view _standardURL = "assets://Holes/qid";
  static constexpr std::string_view _enhancedURL = "assets://Holes/Enhanced/qid";

  // Appends one URL per hole of a course; ids and versions are text, used as written.
  class CourseBuilder {
   public:
    static CourseBuilder New(std::string_view courseId, std::string_view courseGenVersion,
                             std::string_view holeNumbers, std::string_view folderUrl);
    CourseBuilder& Add(std::string_view courseId, std::string_view courseGenVersion, std::string_view holeNumbers,
                       std::string_view folderUrl);
    static void Build(std::vector<std::string>& urls, std::string_view courseId, std::string_view courseGenVersion,
                      std::string_view holeNumbers, std::string_view folderUrl);
    // "3, 5-7 ,x, 9-8, 4-a" gives 3, 5, 6, 7: parts that are no number or range are skipped.
    static std::vector<int> RangeFromString(std::string_view text);
    const std::vector<std::string>& Urls() const { return _urls; }

   private:
    std::vector<std::string> _urls;
  };

  static std::vector<std::string> BuildCourseList(Type type, TargetRangeType targetRangeType);
};

}  // namespace Talvik::Developer
