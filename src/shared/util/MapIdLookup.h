#pragma once

#include <cstdint>
#include <string_view>

namespace Talvik::Shared {

class CourseMapId;
class BiomeMapId;

// First-match look-ups in a table keyed by map id assets, in the table's key order. The id
// types expose their value as a property (CourseId(), BiomeName()) or a plain field; both
// are accepted.
namespace MapIdLookup {

template <class Key>
auto CourseIdOf(const Key& key) {
  if constexpr (requires { key->CourseId(); }) {
    return key->CourseId();
  } else {
    return key->CourseId;
  }
}

template <class Key>
decltype(auto) BiomeNameOf(const Key& key) {
  if constexpr (requires { key->BiomeName(); }) {
    return key->BiomeName();
  } else {
    return (key->BiomeName);
  }
}

// The value of the first key whose course id is courseId, or null.
template <class Dictionary>
auto FindCourse(const Dictionary& mappings, std::int32_t courseId) -> decltype(&mappings.begin()->second) {
  for (const auto& [key, value] : mappings)
    if (CourseIdOf(key) == courseId) return &value;
  return nullptr;
}

// The value of the first key whose biome name equals biomeId exactly (case counts), or null.
template <class Dictionary>
auto FindBiome(const Dictionary& mappings, std::string_view biomeId) -> decltype(&mappings.begin()->second) {
  for (const auto& [key, value] : mappings)
    if (BiomeNameOf(key) == biomeId) return &value;
  return nullptr;
}

}  // namespace MapIdLookup
}  // namespace Talvik::Shared
