#pragma once

#include <string>

namespace engine {

// Number text for JSON: the shortest decimal that reads back to the same value in the
// value's own precision (a float is not widened to double first).
class JsonNumberText {
 public:
  // `pointOnWhole` writes whole numbers with ".0" (2 -> "2.0"); exponent forms stay as they
  // are. Negative zero is always "-0.0", since "-0" reads back as the integer 0.
  // Non-finite values have no JSON number; callers write null for them.
  static std::string Float(float value, bool pointOnWhole = false);
  static std::string Double(double value, bool pointOnWhole = false);
};

}  // namespace engine
