#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonField.h"
#include "src/shared/util/SerializableDictionaryEntry.h"

namespace Talvik::Shared {

// A key/value table whose stored form is the ordered list `keyValuePairs` (what authors edit
// and what is saved) and whose run-time form is a map rebuilt from that list after loading.
// The first entry of a key wins; later duplicates and keyless entries stay in the list but not
// in the map. The map keeps the list order of its keys, and added keys go to the end.
//
// Keys are compared with TKey's own equality: reference keys (pointers, shared_ptr) by
// identity, so two id assets with equal contents are different keys. Null is the absent key.
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  using Entry = SerializableDictionaryEntry<TKey, TValue>;
  using Pair = std::pair<TKey, TValue>;

  std::vector<Entry> keyValuePairs;

  SerializableDictionary() = default;
  // A copy is rebuilt from its stored form, as a freshly loaded one would be: changes made
  // only to the map (Set, Clear) do not travel with it.
  SerializableDictionary(const SerializableDictionary& other) : keyValuePairs(other.keyValuePairs) {
    OnAfterDeserialize();
  }
  SerializableDictionary& operator=(const SerializableDictionary& other) {
    if (this != &other) {
      keyValuePairs = other.keyValuePairs;
      OnAfterDeserialize();
    }
    return *this;
  }
  SerializableDictionary(SerializableDictionary&&) noexcept = default;
  SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;
  virtual ~SerializableDictionary() = default;

  // The list already is the stored form.
  virtual void OnBeforeSerialize() {}

  virtual void OnAfterDeserialize() {
    ClearMap();
    for (const Entry& entry : keyValuePairs) {
      if (IsAbsentKey(entry.key)) {
        engine::Log::Warning(NullKeyWarning);
      } else if (ContainsKey(entry.key)) {
        engine::Log::Warning(DuplicateKeyWarning);
      } else {
        Insert(entry.key, entry.value);
      }
    }
  }

  // The value of `key`; raises std::out_of_range when the map does not hold it.
  const TValue& operator[](const TKey& key) const {
    const TValue* value = Find(key);
    if (value == nullptr) throw std::out_of_range("The given key was not present in the dictionary.");
    return *value;
  }

  // Sets the map's value of `key` (the stored list is not changed). An absent key raises
  // std::invalid_argument: the map never holds one.
  void Set(const TKey& key, TValue value) {
    if (IsAbsentKey(key)) throw std::invalid_argument("SerializableDictionary: a null key cannot be set.");
    if (TValue* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      Insert(key, std::move(value));
    }
  }

  // Empties the map only; the next rebuild restores it from the list.
  void Clear() { ClearMap(); }

  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }

  // Adds to both forms; an absent or duplicate key is refused with a warning.
  void Add(const TKey& key, TValue value) {
    if (IsAbsentKey(key)) {
      engine::Log::Warning(NullKeyWarning);
      return;
    }
    if (ContainsKey(key)) {
      engine::Log::Warning(DuplicateKeyWarning);
      return;
    }
    Insert(key, value);
    keyValuePairs.emplace_back(key, std::move(value));
  }

  bool TryGetValue(const TKey& key, TValue& value) const {
    const TValue* found = Find(key);
    if (found == nullptr) return false;
    value = *found;
    return true;
  }

  // Removes the key from the map and, when it was there, every list entry with that key.
  bool Remove(const TKey& key) {
    auto it = IsAbsentKey(key) ? _index.end() : _index.find(key);
    if (it == _index.end()) return false;
    _pairs.erase(_pairs.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    std::erase_if(keyValuePairs, [&](const Entry& entry) { return entry.key == key; });
    return true;
  }

  std::size_t Count() const { return _pairs.size(); }

  // The map's pairs in key order.
  auto begin() const { return _pairs.cbegin(); }
  auto end() const { return _pairs.cend(); }

  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(_pairs.size());
    for (const Pair& pair : _pairs) keys.push_back(pair.first);
    return keys;
  }

  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(_pairs.size());
    for (const Pair& pair : _pairs) values.push_back(pair.second);
    return values;
  }

  static constexpr std::string_view NullKeyWarning = "SerializableDictionary: Null keys will be ignored.";
  static constexpr std::string_view DuplicateKeyWarning = "SerializableDictionary: Duplicate keys will be ignored.";

  TALVIK_JSON_FIELDS(SerializableDictionary, keyValuePairs)

 private:
  static bool IsAbsentKey(const TKey& key) {
    if constexpr (requires { key == nullptr; }) {
      return key == nullptr;
    } else if constexpr (requires { key.has_value(); }) {
      return !key.has_value();
    } else {
      return false;
    }
  }

  const TValue* Find(const TKey& key) const {
    if (IsAbsentKey(key)) return nullptr;
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_pairs[it->second].second;
  }
  TValue* Find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }

  void Insert(const TKey& key, TValue value) {
    _index.emplace(key, _pairs.size());
    _pairs.emplace_back(key, std::move(value));
  }

  void ClearMap() {
    _pairs.clear();
    _index.clear();
  }

  void Reindex() {
    _index.clear();
    for (std::size_t i = 0; i < _pairs.size(); ++i) _index.emplace(_pairs[i].first, i);
  }

  std::vector<Pair> _pairs;                      // the map's pairs in key order
  std::unordered_map<TKey, std::size_t> _index;  // key -> position in _pairs
};

}  // namespace Talvik::Shared
