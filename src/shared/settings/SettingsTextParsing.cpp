#include "src/shared/settings/SettingsTextParsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Talvik::Shared {
namespace {

// The invariant culture's currency sign, U+00A4, in UTF-8.
constexpr std::string_view kCurrencySign = "\xC2\xA4";

// White space of the number reader: space and tab to carriage return.
bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Unicode white space (as the runtime's Trim knows it) in UTF-8: the length of the sequence at
// the start of `text`, or 0.
std::size_t LeadingWhiteLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (IsNumberWhite(text[0])) return 1;
  if (text.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (text.size() < 3) return 0;
  if (b(0) == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
  if (b(0) == 0xE2 && b(1) == 0x80 && ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
    return 3;                                                      // U+2000-200A, 2028, 2029, 202F
  if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
  if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  return 0;
}

std::size_t TrailingWhiteLength(std::string_view text) {
  for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    if (text.size() < length) break;
    std::string_view tail = text.substr(text.size() - length);
    if (LeadingWhiteLength(tail) == length) return length;
  }
  return 0;
}

std::string_view Trim(std::string_view text, bool alsoNul) {
  while (true) {
    if (alsoNul && !text.empty() && text.front() == '\0') {
      text.remove_prefix(1);
      continue;
    }
    std::size_t n = LeadingWhiteLength(text);
    if (n == 0) break;
    text.remove_prefix(n);
  }
  while (true) {
    if (alsoNul && !text.empty() && text.back() == '\0') {
      text.remove_suffix(1);
      continue;
    }
    std::size_t n = TrailingWhiteLength(text);
    if (n == 0) break;
    text.remove_suffix(n);
  }
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

struct NumberStyle {
  bool trailingSign;
  bool parentheses;
  bool currency;
  bool thousands;
};

constexpr NumberStyle kAnyStyle{true, true, true, true};
constexpr NumberStyle kFloatStyle{false, false, false, true};

// Significant digits and a power of ten, rounded once to float.
bool DigitsToFloat(const std::string& digits, std::int64_t exponent, bool negative, float& value) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  std::string_view significant(digits.data() + first, last - first + 1);
  // Power of ten of the leading digit: far outside the float range the answer is known.
  const std::int64_t lead = exponent + static_cast<std::int64_t>(significant.size()) - 1;
  if (lead > 40) return false;  // overflows to infinity
  if (lead < -47) {
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  std::string text(significant);
  text += 'e';
  text += std::to_string(exponent);
  float parsed = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec == std::errc::result_out_of_range) {
    if (lead > 0) return false;
    parsed = 0.0f;
  } else if (ec != std::errc{} || end != text.data() + text.size()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

// The runtime's number reader under the invariant culture, for the styles above.
bool ParseNumber(std::string_view text, const NumberStyle& style, float& value) {
  std::size_t p = 0;
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const auto currencyAt = [&](std::size_t i) { return text.substr(std::min(i, text.size())).starts_with(kCurrencySign); };
  bool sign = false, parens = false, negative = false, currencyFound = false;
  bool currencyOpen = style.currency;

  // Leading part: white space (not between a sign and the digits, unless after the currency
  // sign), one sign or an opening parenthesis, one currency sign.
  while (true) {
    const char ch = at(p);
    if (IsNumberWhite(ch) && (!sign || currencyFound)) {
      ++p;
    } else if (!sign && (ch == '+' || ch == '-')) {
      sign = true;
      negative = ch == '-';
      ++p;
    } else if (style.parentheses && !sign && ch == '(') {
      sign = parens = negative = true;
      ++p;
    } else if (currencyOpen && currencyAt(p)) {
      currencyFound = true;
      currencyOpen = false;
      p += kCurrencySign.size();
    } else {
      break;
    }
  }

  std::string digits;
  std::int64_t fractionDigits = 0;
  bool decimalPoint = false;
  while (true) {
    const char ch = at(p);
    if (IsDigit(ch)) {
      digits.push_back(ch);
      if (decimalPoint) ++fractionDigits;
    } else if (!decimalPoint && ch == '.') {
      decimalPoint = true;
    } else if (style.thousands && !digits.empty() && !decimalPoint && ch == ',') {
      // group separator: skipped
    } else {
      break;
    }
    ++p;
  }
  if (digits.empty()) return false;

  std::int64_t exponent = 0;
  if (at(p) == 'e' || at(p) == 'E') {
    const std::size_t mark = p;
    ++p;
    bool negativeExponent = false;
    if (at(p) == '+') {
      ++p;
    } else if (at(p) == '-') {
      negativeExponent = true;
      ++p;
    }
    if (IsDigit(at(p))) {
      while (IsDigit(at(p))) {
        // Beyond any float's reach the exact figure no longer matters.
        if (exponent < 100000) exponent = exponent * 10 + (at(p) - '0');
        ++p;
      }
      if (negativeExponent) exponent = -exponent;
    } else {
      p = mark;  // an 'e' without digits is not an exponent
    }
  }

  // Trailing part: white space, a sign when none came before, the closing parenthesis, the
  // currency sign when none came before.
  while (true) {
    const char ch = at(p);
    if (IsNumberWhite(ch)) {
      ++p;
    } else if (style.trailingSign && !sign && (ch == '+' || ch == '-')) {
      sign = true;
      negative = ch == '-';
      ++p;
    } else if (ch == ')' && parens) {
      parens = false;
      ++p;
    } else if (currencyOpen && currencyAt(p)) {
      currencyOpen = false;
      p += kCurrencySign.size();
    } else {
      break;
    }
  }
  if (parens) return false;
  for (; p < text.size(); ++p)
    if (text[p] != '\0') return false;  // trailing NULs are tolerated, nothing else

  float parsed = 0.0f;
  if (!DigitsToFloat(digits, exponent - fractionDigits, negative, parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

std::string SettingsTextParsing::ReplaceDecimalComma(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}

bool SettingsTextParsing::TryParseDecimal(std::string_view text, float& value) {
  return ParseNumber(ReplaceDecimalComma(text), kAnyStyle, value);
}

bool SettingsTextParsing::TryParseCurrentCultureDecimal(std::string_view text, float& value) {
  return ParseNumber(text, kFloatStyle, value);
}

bool SettingsTextParsing::TryParseBoolean(std::string_view text, bool& value) {
  text = Trim(text, true);
  if (EqualsIgnoreCase(text, "true")) {
    value = true;
    return true;
  }
  if (EqualsIgnoreCase(text, "false")) {
    value = false;
    return true;
  }
  return false;
}

std::string_view SettingsTextParsing::TrimWhiteSpace(std::string_view text) { return Trim(text, false); }

}  // namespace Talvik::Shared
