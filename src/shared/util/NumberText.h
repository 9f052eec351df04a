#pragma once

#include <string>

namespace Talvik::Shared {

// Numbers as the original runtime printed them by default (shortest round-trip text,
// "E" exponents, "NaN", "Infinity", "-Infinity").
struct NumberText {
  static std::string Float(float value);
  static std::string Double(double value);
  // A fixed number of decimals ("F2", "0.0"), always with '.'.
  static std::string Fixed(double value, int decimals);
};

}  // namespace Talvik::Shared
