/*
 * Formats floating-point values through std::to_chars, whose plain overload yields the shortest
 * round-trip text, then adjusts negative zero and whole numbers.
 */
#include "engine/io/JsonNumberText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

template <class T>
std::string Shortest(T value, bool pointOnWhole) {
  if (value == 0 && std::signbit(value)) return "-0.0";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc{} ? end : buffer);
  // Finding 'n' keeps "inf" and "nan" unchanged, as 'e' does "1e+30".
  if (pointOnWhole && text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string JsonNumberText::Float(float value, bool pointOnWhole) { return Shortest(value, pointOnWhole); }

std::string JsonNumberText::Double(double value, bool pointOnWhole) { return Shortest(value, pointOnWhole); }

}  // namespace engine
