#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/io/JsonReadContext.h"

namespace engine {

// Reads JSON text into records by their field tables (JsonField.h). The two readers differ
// in key matching and null handling only:
//  - JsonReader (case-insensitive): a field takes the member whose key equals its name, else
//    one equal ignoring ASCII case. Null clears text, lists, maps and by-value records and
//    resets optionals; null for a number, boolean or enumeration is an error.
//  - JsonExactReader (JsonExactReader.h): only exact keys; null leaves the field as it was,
//    except optionals and pointers, which it resets; the top level must be an object.
// For both: missing keys keep the defaults, unknown keys are ignored, empty text or a JSON
// null at the top level gives no record, and text that is not JSON or a value of the wrong
// kind (a string for an int, 1.5 for an int, a number out of range) raises JsonException.
//
//   std::optional<VersionInfo> info = engine::JsonReader::Read<VersionInfo>(text);
template <JsonKeyMatch Match>
class BasicJsonReader {
 public:
  // The record of `text`, or none for empty text or a JSON null.
  template <class T>
    requires std::is_default_constructible_v<T>
  static std::optional<T> Read(std::string_view text) {
    T value{};
    if (!ReadFresh(text, value)) return std::nullopt;
    return value;
  }

  // Reads into `value`, whose current fields serve as the defaults. Returns false (value
  // untouched) for empty text or a JSON null. When the read fails, a copyable value is left
  // as it was; a move-only one may be partly filled.
  template <class T>
  static bool ReadInto(std::string_view text, T& value) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
      T copy = value;
      if (!ReadFresh(text, copy)) return false;
      value = std::move(copy);
      return true;
    } else {
      return ReadFresh(text, value);
    }
  }

  // Reads an already parsed node (a JSON null reads as for a field).
  template <class T>
  static void ReadNode(const JsonNode& node, T& value) {
    JsonReadContext context(Match);
    CheckTopLevel<T>(node, context);
    Guarded([&] { context.Read(node, value); });
  }

 private:
  template <class T>
  static bool ReadFresh(std::string_view text, T& value) {
    std::optional<JsonNode> node = JsonText::Parse(text);
    if (!node || node->is_null()) return false;
    ReadNode(*node, value);
    return true;
  }

  template <class T>
  static void CheckTopLevel(const JsonNode& node, JsonReadContext& context) {
    if constexpr (Match == JsonKeyMatch::Exact && JsonRecord<T>) {
      if (!node.is_object() && !node.is_null()) context.Fail("JSON must represent an object type.");
    }
  }

  // The readers check kinds before access; this only keeps a library error from escaping
  // as anything but JsonException.
  template <class F>
  static void Guarded(F&& read) {
    try {
      read();
    } catch (const nlohmann::json::exception& e) {
      throw JsonException(e.what());
    }
  }
};

using JsonReader = BasicJsonReader<JsonKeyMatch::IgnoreCase>;

}  // namespace engine
