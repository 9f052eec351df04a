#pragma once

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
  // The tree of `text`; none when the text is empty or only white space (the readers treat
  // that like a JSON null). Text that is not JSON raises JsonException with the parser's message.
  static std::optional<JsonNode> Parse(std::string_view text);

  // "null", "boolean", "integer", "number", "string", "array" or "object", for error messages.
  static const char* KindOf(const JsonNode& node);

  // The node as compact JSON text (invalid UTF-8 in strings is replaced, never raised).
  static std::string Dump(const JsonNode& node);
};

}  // namespace engine
