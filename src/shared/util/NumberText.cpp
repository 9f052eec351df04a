/*
 * Turns floating-point numbers into text with std::to_chars, which ignores the locale. Float and
 * Double share one template that takes the shortest scientific form apart into digits and exponent
 * and lays them out again; Fixed formats directly.
 */
#include "src/shared/util/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Talvik::Shared {
namespace {

// Shortest round-trip digits, laid out as the original runtime did: plain notation for
// decimal exponents from -5 to 14, otherwise "d.dddE+XX" with at least two exponent digits.
template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string sci(buffer, end);
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  auto e = sci.find('e');
  std::string digits = sci.substr(0, e);
  int exponent = std::atoi(sci.c_str() + e + 1);
  // 1234.5 arrives as "1.2345e+03" and leaves digits "12345" with exponent 3.
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());

  std::string out = negative ? "-" : "";
  // 1e15 becomes "1E+15" and 0.000001 becomes "1E-06".
  if (exponent < -5 || exponent >= 15) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 2) exp.insert(0, "0");
    return out + exp;
  }
  // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  auto intDigits = static_cast<std::size_t>(exponent) + 1;
  // 1200 has digits "12" but needs four places, hence two zeros of padding.
  if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
  return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

}  // namespace

// Staying in float matters: 0.1f prints "0.1", whereas widened to double it would show extra
// digits.
std::string NumberText::Float(float value) { return Shortest(value); }
std::string NumberText::Double(double value) { return Shortest(value); }

std::string NumberText::Fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[400];
  // A negative count means no decimals; text longer than the buffer gives an empty string.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(0, decimals));
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace Talvik::Shared
