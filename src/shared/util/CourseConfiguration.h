#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "src/shared/util/MapIdLookup.h"
#include "src/shared/util/SerializableDictionary.h"

namespace Talvik::Shared {

// A settings asset choosing a configuration of type T per course, with a default. Keys are
// course id assets, compared as objects: two assets with the same CourseId are two keys, and
// the one listed first wins a look-up. Concrete configurations derive from it.
template <class T, class TCourseKey = std::shared_ptr<const CourseMapId>>
class CourseConfiguration {
 public:
  using CourseMappings = SerializableDictionary<TCourseKey, T>;

  virtual ~CourseConfiguration() = default;

  // The value of the first course key (in key order) whose CourseId is courseId, else the
  // default (which may itself be absent). Logs nothing.
  const T& GetConfiguration(std::int32_t courseId) const {
    const T* found = MapIdLookup::FindCourse(_courseMappings, courseId);
    return found ? *found : _default;
  }

  // The asset's data, filled by whoever builds the asset.
  CourseMappings& CourseMappingsTable() { return _courseMappings; }
  const CourseMappings& CourseMappingsTable() const { return _courseMappings; }
  const T& Default() const { return _default; }
  void SetDefault(T value) { _default = std::move(value); }

 private:
  CourseMappings _courseMappings;
  T _default{};
};

}  // namespace Talvik::Shared
