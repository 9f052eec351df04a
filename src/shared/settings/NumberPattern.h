#pragma once

#include <string>
#include <string_view>

namespace Talvik::Shared {

// A float printed through a custom numeric pattern the way the original runtime printed it
// ("0.00", "###0.0", the "0" of "{0:0}"), under the invariant culture:
// - the float is first cut to 7 significant digits (correctly rounded, ties to even),
// - those digits are then rounded at the pattern's last place, half away from zero,
// so 1.05f (1.04999995...) prints "1.1" with "0.0" and 0.125f prints "0.13" with "0.00";
// - a negative value keeps its '-' also when it rounds to zero ("-0.0"), as -0 does;
// - NaN and the infinities print "NaN", "Infinity" and "-Infinity".
class NumberPattern {
 public:
  // `pattern`: '#' and '0' digit placeholders with at most one '.'. Any other pattern is a
  // caller error (std::invalid_argument).
  static std::string Format(float value, std::string_view pattern);

  // The pattern "0." followed by `decimals` zeros ("0" for none); exactly that many decimals.
  // A negative count is a caller error (std::invalid_argument).
  static std::string Fixed(float value, int decimals);
};

}  // namespace Talvik::Shared
