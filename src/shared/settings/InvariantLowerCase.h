#pragma once

#include <string>
#include <string_view>

namespace Talvik::Shared {

// Lower case of host text in UTF-8 without a culture: ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic and Armenian capitals map to their small letters; everything else,
// including bytes that are not valid UTF-8, is copied unchanged.
class InvariantLowerCase {
 public:
  static std::string ToLower(std::string_view utf8);
  static char32_t ToLower(char32_t codePoint);
};

}  // namespace Talvik::Shared
