#pragma once

#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// The text forms of the host's settings messages. Every parse returns false and leaves the
// output alone for text that does not read; a decimal that reads as NaN or infinity (also by
// overflow, "1e999") is refused the same way, so no store ever holds a non-finite value.
struct SettingsTextParsing {
  // Every ',' becomes '.': hosts in comma-decimal languages send "1,225".
  static std::string ReplaceDecimalComma(std::string_view text);

  // Decimal text: the comma replaced, then any number style of the invariant culture: white
  // space around, a sign before or after, parentheses for a negative, a decimal point, an
  // exponent, the currency sign; rounded once to the nearest 32-bit float.
  static bool TryParseDecimal(std::string_view text, float& value);

  // Current-culture decimal text without the comma replacement, in the default float style:
  // white space around, a leading sign, a decimal point, group separators, an exponent. The
  // component has no culture of its own and reads the invariant one, where ',' groups digits.
  static bool TryParseCurrentCultureDecimal(std::string_view text, float& value);

  // The words true and false in any letter case, white space (and NULs) around ignored.
  static bool TryParseBoolean(std::string_view text, bool& value);

  // A member name spelled exactly, or any decimal integer of the enum's range, white space
  // around ignored.
  template <class E>
  static bool TryParseEnum(std::string_view text, E& value) {
    return engine::TryParseEnum(TrimWhiteSpace(text), value);
  }

  // Strips Unicode white space from both ends (the enumeration and boolean forms trim it).
  static std::string_view TrimWhiteSpace(std::string_view text);
};

}  // namespace Talvik::Shared
