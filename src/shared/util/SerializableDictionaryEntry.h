#pragma once

#include <utility>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// One stored key/value pair of a SerializableDictionary.
template <class TKey, class TValue>
struct SerializableDictionaryEntry {
  TKey key{};
  TValue value{};

  SerializableDictionaryEntry() = default;
  SerializableDictionaryEntry(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

  TALVIK_JSON_FIELDS(SerializableDictionaryEntry, key, value)
};

}  // namespace Talvik::Shared
