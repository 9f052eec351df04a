/*
 * Translates between HTML-style colour text and Color, passing through Color32 in both directions,
 * so the precision is 8 bits per component. Text that starts with '#' goes to the hex parser and
 * everything else is looked up in a table of names. Parsing fills a local value that reaches the
 * caller only on success. Writing relies on the Color32 conversion to clamp and round before the
 * digits are made.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace engine {

namespace {

// Returns -1 for a character that is not a hex digit; real digits give 0..15, so a sign test is
// enough for the caller.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color32 value;
};

// The size must match the number of entries: a surplus slot would have an empty name and so match
// empty input. Several names share a value, such as cyan and aqua.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},
    {"blue", {0, 0, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"white", {255, 255, 255, 255}},
    {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},     {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values, which a plain char can
    // hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool ParseHex(std::string_view digits, Color32& out) {
  // This check also bounds the loop that follows, which writes one entry of values[8] per digit.
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
  int values[8];
  for (size_t i = 0; i < digits.size(); ++i) {
    values[i] = HexValue(digits[i]);
    // Every digit is checked before out is assigned, so a bad digit leaves out untouched.
    if (values[i] < 0) return false;
  }
  // The first digit is the high half: F and 8 give 15 * 16 + 8 = 248.
  auto byte = [&](int hi, int lo) { return static_cast<std::uint8_t>(hi * 16 + lo); };
  switch (digits.size()) {
    case 3:
    case 4:
      // Short form: each digit stands for a doubled digit (#F80 = #FF8800).
      out = {byte(values[0], values[0]), byte(values[1], values[1]), byte(values[2], values[2]),
             digits.size() == 4 ? byte(values[3], values[3]) : std::uint8_t{255}};
      return true;
    case 6:
    case 8:
      out = {byte(values[0], values[1]), byte(values[2], values[3]), byte(values[4], values[5]),
             digits.size() == 8 ? byte(values[6], values[7]) : std::uint8_t{255}};
      return true;
    default:
      return false;
  }
}

std::string Hex(std::initializer_list<std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : bytes) {
    // The high half goes first and zeros are kept, so 10 becomes "0A" and each byte takes two
    // characters.
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, Color& color) {
  Color32 parsed;
  // The empty test guards the index access; empty text falls through to the name lookup.
  if (!htmlString.empty() && htmlString[0] == '#') {
    if (!ParseHex(htmlString.substr(1), parsed)) return false;
  } else {
    bool found = false;
    for (const NamedColor& named : kNamedColors) {
      if (EqualsIgnoreCase(named.name, htmlString)) {
        parsed = named.value;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  // The implicit conversion divides by 255, so a byte of 128 arrives as about 0.502.
  color = parsed;
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  // Values outside 0..1 are clamped here, and 0.5 becomes 128, written as "80".
  Color32 c(color);
  return Hex({c.r, c.g, c.b});
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  Color32 c(color);
  return Hex({c.r, c.g, c.b, c.a});
}

}  // namespace engine
