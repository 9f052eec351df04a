#include "engine/io/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/io/JsonException.h"

namespace engine {

namespace {

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Numbers are kept as doubles, and text -> double -> float can round twice: for a few texts
// (7.038531e-26 is one, the shortest text of a float) the double lands exactly between two
// floats and the float then rounds away from the text's own nearest float. The number's
// text is at hand here, so nudge such a double by one unit toward that float; a double
// field then reads at most one unit off, and only for these texts.
double KeepFloatRounding(double value, const std::string& text) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return value;
  float nearest = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), nearest);
  if (ec != std::errc{} || end != text.data() + text.size() || SameBits(static_cast<float>(value), nearest))
    return value;
  const double nudged = std::nextafter(value, static_cast<double>(nearest));
  return SameBits(static_cast<float>(nudged), nearest) ? nudged : value;
}

class DomBuilder : public nlohmann::detail::json_sax_dom_parser<JsonNode> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;

  bool number_float(double value, const std::string& text) {
    return json_sax_dom_parser::number_float(KeepFloatRounding(value, text), text);
  }
};

}  // namespace

std::optional<JsonNode> JsonText::Parse(std::string_view text) {
  if (IsBlank(text)) return std::nullopt;
  try {
    JsonNode root;
    DomBuilder builder(root);
    JsonNode::sax_parse(text.begin(), text.end(), &builder);
    return root;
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
