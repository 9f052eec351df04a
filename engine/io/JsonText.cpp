#include "engine/io/JsonText.h"

#include "engine/io/JsonException.h"

namespace engine {

namespace {

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

}  // namespace

std::optional<JsonNode> JsonText::Parse(std::string_view text) {
  if (IsBlank(text)) return std::nullopt;
  try {
    return JsonNode::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw JsonException(e.what());
  }
}

const char* JsonText::KindOf(const JsonNode& node) {
  switch (node.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "integer";
    case nlohmann::json::value_t::number_float: return "number";
    case nlohmann::json::value_t::string: return "string";
    case nlohmann::json::value_t::array: return "array";
    case nlohmann::json::value_t::object: return "object";
    default: return "value";
  }
}

std::string JsonText::Dump(const JsonNode& node) {
  return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
