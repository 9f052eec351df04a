#include "src/shared/settings/NumberPattern.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Talvik::Shared {
namespace {

// Significant digits kept of a float before a custom pattern rounds them again.
constexpr int FloatPatternPrecision = 7;

// Decimal digits without leading or trailing zeros; value = 0.digits x 10^scale.
struct Digits {
  std::string digits;
  int scale = 0;
  bool negative = false;
};

Digits SignificantDigits(float value) {
  Digits d;
  d.negative = std::signbit(value);
  if (value == 0.0f) return d;
  // glibc prints the exact binary value rounded to nearest, ties to even.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", FloatPatternPrecision - 1, std::fabs(static_cast<double>(value)));
  d.digits.push_back(buffer[0]);
  const char* p = buffer + 2;
  while (*p >= '0' && *p <= '9') d.digits.push_back(*p++);
  d.scale = std::atoi(p + 1) + 1;  // p points at 'e'
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the digits in front of position `pos` (counted from the first digit), rounding the
// rest half away from zero; all digits gone reads as zero with scale 0 (the sign stays).
void RoundAt(Digits& d, int pos) {
  int i = 0;
  const int length = static_cast<int>(d.digits.size());
  while (i < pos && i < length) ++i;
  if (i == pos && i < length && d.digits[static_cast<std::size_t>(i)] >= '5') {
    while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++d.digits[static_cast<std::size_t>(i - 1)];
    } else {
      ++d.scale;
      d.digits.assign(1, '1');
      i = 1;
    }
  } else {
    while (i > 0 && d.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
  }
  d.digits.resize(static_cast<std::size_t>(i));
  if (i == 0) d.scale = 0;
}

struct Pattern {
  int digitCount = 0;        // placeholders
  int decimalPos = -1;       // placeholders in front of '.'
  int firstZero = 0x7FFFFFFF;  // index of the first '0' placeholder
  int lastZero = 0;          // index after the last '0' placeholder
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  for (char ch : pattern) {
    if (ch == '#') {
      ++p.digitCount;
    } else if (ch == '0') {
      if (p.firstZero == 0x7FFFFFFF) p.firstZero = p.digitCount;
      ++p.digitCount;
      p.lastZero = p.digitCount;
    } else if (ch == '.' && p.decimalPos < 0) {
      p.decimalPos = p.digitCount;
    } else {
      throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
    }
  }
  if (p.decimalPos < 0) p.decimalPos = p.digitCount;
  return p;
}

}  // namespace

std::string NumberPattern::Format(float value, std::string_view pattern) {
  const Pattern p = ParsePattern(pattern);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  Digits d = SignificantDigits(value);
  if (!d.digits.empty()) RoundAt(d, d.scale + p.digitCount - p.decimalPos);

  // Integer digits the pattern forces, and decimals it forces (as a negative count).
  const int forcedInteger = p.firstZero < p.decimalPos ? p.decimalPos - p.firstZero : 0;
  const int forcedDecimals = p.lastZero > p.decimalPos ? p.decimalPos - p.lastZero : 0;
  int digPos = d.scale > p.decimalPos ? d.scale : p.decimalPos;
  int adjust = d.scale - p.decimalPos;  // > 0: more integer digits than placeholders

  std::string out;
  std::size_t cur = 0;
  auto next = [&]() -> char { return cur < d.digits.size() ? d.digits[cur++] : '\0'; };
  bool decimalWritten = false;
  for (char ch : pattern) {
    if (adjust > 0) {
      // The first placeholder prints every integer digit the pattern has no room for.
      while (adjust > 0) {
        char c = next();
        out.push_back(c != '\0' ? c : '0');
        --digPos;
        --adjust;
      }
    }
    if (ch == '.') {
      if (digPos != 0 || decimalWritten) continue;
      if (forcedDecimals < 0 || (p.decimalPos < p.digitCount && cur < d.digits.size())) {
        out.push_back('.');
        decimalWritten = true;
      }
      continue;
    }
    char c;
    if (adjust < 0) {
      ++adjust;
      c = digPos <= forcedInteger ? '0' : '\0';
    } else {
      c = next();
      if (c == '\0' && digPos > forcedDecimals) c = '0';
    }
    if (c != '\0') out.push_back(c);
    --digPos;
  }
  if (d.negative && !out.empty()) out.insert(out.begin(), '-');
  return out;
}

std::string NumberPattern::Fixed(float value, int decimals) {
  if (decimals < 0) throw std::invalid_argument("decimal places must be 0 or more");
  std::string pattern = "0";
  if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return Format(value, pattern);
}

}  // namespace Talvik::Shared
