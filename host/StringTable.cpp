/*
 * Looks up a text by key and fills its format specifiers. FillFormat scans left to right, parses
 * one specifier at a time with ReadNumber's help and lets Render turn the matching parameter into
 * text. The type held in the variant decides how a value is read, not the specifier's letter, so a
 * text and its parameters may disagree without undefined behaviour.
 */
#include "host/StringTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/JsonFile.h"

namespace golfhost {
namespace {

// A text that asks for more decimals gets this many: %.50f prints 20.
constexpr int MaxPrecision = 20;

std::string ShortestText(float value) {
  char buffer[64];
  // Gives the fewest digits that read back as the same float: 0.1f becomes 0.1, not the
  // 0.10000000149 its double value would show.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

std::string FixedText(double value, int precision) {
  // Java's spellings; snprintf would write inf and nan.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char buffer[512];
  int n = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*f", precision, value);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

std::string Render(const StringParam& param, char conversion, int precision) {
  if (const auto* text = std::get_if<std::string>(&param)) return *text;
  if (const auto* integer = std::get_if<std::int32_t>(&param)) {
    // The integer 3 prints as 3.000000 for %f and 3.00 for %.2f; other conversions print plain
    // digits and ignore the precision.
    if (conversion == 'f') return FixedText(*integer, precision < 0 ? 6 : precision);
    return std::to_string(*integer);
  }
  float number = std::get<float>(param);
  if (conversion == 'f') return FixedText(number, precision < 0 ? 6 : precision);
  return ShortestText(number);
}

// Reads digits at text[i...]; returns -1 when there are none, saturates instead of overflowing.
int ReadNumber(const std::string& text, std::size_t& i) {
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
  int value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Once the value has six digits, further ones are consumed but not added: 1234567 yields
    // 123456.
    if (value < 100000) value = value * 10 + (text[i] - '0');
    ++i;
  }
  return value;
}

}  // namespace

std::string FillFormat(const std::string& text, const std::vector<StringParam>& params) {
  std::string out;
  std::size_t next = 0;  // the parameter an unnumbered specifier takes
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // %[index$][.precision](s|d|f)
    std::size_t j = i + 1;
    int index = -1;
    std::size_t mark = j;
    int number = ReadNumber(text, j);
    if (number >= 0 && j < text.size() && text[j] == '$') {
      index = number;
      ++j;
    } else {
      // Digits without a $ are no index. After the rewind, %5d fails the conversion check below
      // and is copied as written.
      j = mark;
    }
    int precision = -1;
    if (j < text.size() && text[j] == '.') {
      ++j;
      precision = ReadNumber(text, j);
      if (precision < 0) precision = 0;
      if (precision > MaxPrecision) precision = MaxPrecision;
    }
    char conversion = j < text.size() ? text[j] : '\0';
    if (conversion != 's' && conversion != 'd' && conversion != 'f') {
      out += c;
      ++i;
      continue;
    }
    std::size_t slot = index > 0 ? static_cast<std::size_t>(index - 1) : next;
    // Index 0 names no parameter, as numbering starts at 1. The specifier is copied whole and next
    // stays put.
    if (index == 0 || slot >= params.size()) {
      out.append(text, i, j + 1 - i);
    } else {
      out += Render(params[slot], conversion, precision);
      // Numbered specifiers leave next alone: "%2$s %s" with a and b gives "b a".
      if (index < 0) ++next;
    }
    i = j + 1;
  }
  return out;
}

StringTable StringTable::Load(const std::filesystem::path& path) { return StringTable(ReadStringMap(path)); }

std::string StringTable::Localized(const std::string& key, const std::vector<StringParam>& params) const {
  auto it = _texts.find(key);
  if (it == _texts.end()) return key;
  return FillFormat(it->second, params);
}

}  // namespace golfhost
