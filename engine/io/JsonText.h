#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A parsed JSON value. Members keep their document order, so case-insensitive matching is
// deterministic and converters see the keys as written.
using JsonNode = nlohmann::ordered_json;

class JsonText {
 public:
  // Containers nested deeper than this are refused while parsing, before the tree grows:
  // no record of ours comes near it, and a text of brackets cannot take the memory or stack.
  static constexpr std::size_t MaxDepth = 512;

  // The tree of `text`; none when the text is empty or only white space (the readers treat
  // that like a JSON null). Text that is not JSON, or nested deeper than MaxDepth, raises
  // JsonException with the parser's message.
  static std::optional<JsonNode> Parse(std::string_view text);
  // The same bounded parse into a plain (key-sorted) tree, for files read by tree access;
  // empty text raises JsonException as any other text that is not JSON.
  static nlohmann::json ParseTree(std::string_view text);

  // "null", "boolean", "integer", "number", "string", "array" or "object", for error messages.
  static const char* KindOf(const JsonNode& node);

  // The node as compact JSON text (invalid UTF-8 in strings is replaced, never raised).
  static std::string Dump(const JsonNode& node);
};

}  // namespace engine
