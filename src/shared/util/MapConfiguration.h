#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "src/shared/util/MapIdLookup.h"
#include "src/shared/util/SerializableDictionary.h"

namespace Talvik::Shared {

// A settings asset choosing a configuration of type T per course, else per biome, else a
// default. Keys are id assets compared as objects; the first matching key in key order wins.
// Concrete configurations derive from it.
template <class T, class TCourseKey = std::shared_ptr<const CourseMapId>,
          class TBiomeKey = std::shared_ptr<const BiomeMapId>>
class MapConfiguration {
 public:
  using CourseMappings = SerializableDictionary<TCourseKey, T>;
  using BiomeMappings = SerializableDictionary<TBiomeKey, T>;

  virtual ~MapConfiguration() = default;

  // The first course key whose CourseId is courseId, else the first biome key whose
  // BiomeName equals biomeId exactly (case counts), else the default. Logs nothing.
  const T& GetConfiguration(std::int32_t courseId, std::string_view biomeId) const {
    if (const T* course = MapIdLookup::FindCourse(_courseMappings, courseId)) return *course;
    if (const T* biome = MapIdLookup::FindBiome(_biomeMappings, biomeId)) return *biome;
    return _default;
  }

  // The asset's data, filled by whoever builds the asset.
  BiomeMappings& BiomeMappingsTable() { return _biomeMappings; }
  const BiomeMappings& BiomeMappingsTable() const { return _biomeMappings; }
  CourseMappings& CourseMappingsTable() { return _courseMappings; }
  const CourseMappings& CourseMappingsTable() const { return _courseMappings; }
  const T& Default() const { return _default; }
  void SetDefault(T value) { _default = std::move(value); }

 private:
  BiomeMappings _biomeMappings;
  CourseMappings _courseMappings;
  T _default{};
};

}  // namespace Talvik::Shared
