#pragma once

#include <cstdint>

#include "src/shared/settings/MapId.h"

namespace Talvik::Shared {

// A course's configuration key; the id comes from the asset's data.
class CourseMapId : public MapId {
 public:
  CourseMapId() = default;
  explicit CourseMapId(std::int32_t courseId) : _courseId(courseId) {}

  std::int32_t CourseId() const { return _courseId; }
  void SetCourseId(std::int32_t value) { _courseId = value; }

 private:
  std::int32_t _courseId = 0;
};

}  // namespace Talvik::Shared
