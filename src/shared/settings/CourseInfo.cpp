/*
 * Sums a course's pars and checks that its data is usable. The two are independent: TotalPar does
 * not validate first, and gives 0 for an empty list.
 */
#include "src/shared/settings/CourseInfo.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace Talvik::Shared {

std::int32_t CourseInfo::TotalPar() const {
  std::uint32_t total = 0;  // unsigned: an absurd list wraps instead of overflowing
  for (const HoleInfo& hole : _holes) total += static_cast<std::uint32_t>(hole.Par());
  // A negative par survives the unsigned sum: -1 and 4 wrap round to 3.
  return static_cast<std::int32_t>(total);
}

bool CourseInfo::IsValid() const {
  if (_holes.empty()) {
    engine::Log::Warning("Missing or 0 holes.");
    return false;
  }
  for (const HoleInfo& hole : _holes) {
    if (!hole.IsValid()) {
      engine::Log::Warning("Invalid hole.");
      return false;
    }
  }
  if (_id <= 0) {
    engine::Log::Warning("Invalid course id.");
    return false;
  }
  if (_name.empty()) {
    engine::Log::Warning("Invalid course name.");
    return false;
  }
  return true;
}

}  // namespace Talvik::Shared
