#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonWriter.h"

namespace Talvik::Shared {

// Reads and writes a JSON array wrapped in an object, {"Items":[...]}, with the engine's
// exact-name reader and the engine's writer. T is any type the JSON layer supports.
class JsonHelper {
 public:
  // The "Items" of `json` (other keys are ignored; a missing or null "Items" gives an empty
  // list). Text that is not JSON, is not an object, or holds no wrapper at all (empty text
  // or a JSON null) raises engine::JsonException.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    std::optional<Wrapper<T>> wrapper = engine::JsonExactReader::Read<Wrapper<T>>(json);
    if (!wrapper) throw engine::JsonException("JSON text holds no object with \"Items\".");
    return std::move(wrapper->Items);
  }

  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    // The wrapper's one field, written in place so the items need not be copyable.
    engine::JsonWriter writer({.indent = prettyPrint ? PrettyIndent : 0});
    writer.BeginObject();
    writer.Key(ItemsKey);
    writer.Value(array);
    writer.EndObject();
    return writer.Take();
  }

 private:
  // The engine's serializer indents pretty text by four spaces.
  static constexpr int PrettyIndent = 4;
  static constexpr std::string_view ItemsKey = "Items";

  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    static constexpr auto JsonFields() { return engine::JsonFields(engine::JsonField(ItemsKey, &Wrapper::Items)); }
  };
};

}  // namespace Talvik::Shared
