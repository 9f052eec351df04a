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

constexpr const char* TooDeep = "The JSON is nested too deeply.";

// A number longer than this is refused before the parser copies and converts it: no value
// needs more than a few dozen characters, and a million digits would cost the parser a frame.
constexpr std::size_t MaxNumberLength = 1024;

// The offset of the first number past MaxNumberLength outside strings, or npos.
std::size_t OverlongNumber(std::string_view text) {
  bool inString = false;
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    run = numeric ? run + 1 : 0;
    if (run > MaxNumberLength) return i + 1 - run;
    inString = c == '"';
  }
  return std::string_view::npos;
}

// Builds the tree as the parser reads and stops at the first container past MaxDepth, so a
// hostile text costs what it takes to read MaxDepth brackets, not a tree of all of them.
template <class Json>
class BoundedDomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  using Base::Base;

  bool number_float(double value, const std::string& text) {
    return Base::number_float(KeepFloatRounding(value, text), text);
  }
  bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
  bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
  bool end_object() {
    --_depth;
    return Base::end_object();
  }
  bool end_array() {
    --_depth;
    return Base::end_array();
  }

  bool tooDeep() const { return _tooDeep; }

 private:
  bool Enter() {
    if (++_depth <= JsonText::MaxDepth) return true;
    _tooDeep = true;
    return false;
  }

  std::size_t _depth = 0;
  bool _tooDeep = false;
};

template <class Json>
Json ParseBounded(std::string_view text) {
  // The parser takes a NUL for the end of the text and would read "{}\0garbage" as "{}"; JSON
  // has no raw NUL anywhere, so such a text is refused as a whole.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    throw JsonException("The JSON text holds a NUL byte at offset " + std::to_string(nul) + ".");
  if (const std::size_t at = OverlongNumber(text); at != std::string_view::npos)
    throw JsonException("The JSON text holds a number of over " + std::to_string(MaxNumberLength) +
                        " characters at offset " + std::to_string(at) + ".");
  try {
    Json root;
    BoundedDomBuilder<Json> builder(root);
    const bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!complete || builder.tooDeep()) throw JsonException(TooDeep);
    return root;
  } catch (const nlohmann::json::exception& e) {
    throw JsonException(e.what());
  }
}

}  // namespace

std::optional<JsonNode> JsonText::Parse(std::string_view text) {
  if (IsBlank(text)) return std::nullopt;
  return ParseBounded<JsonNode>(text);
}

nlohmann::json JsonText::ParseTree(std::string_view text) { return ParseBounded<nlohmann::json>(text); }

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
