/*
 * Lower-cases UTF-8 text with fixed code point ranges, so the result does not depend on a locale.
 * The string overload decodes one character at a time, maps it with the code point overload and
 * encodes it again. Bytes that do not decode are copied as they are.
 */
#include "src/shared/settings/InvariantLowerCase.h"

#include <cstdint>

namespace Talvik::Shared {
namespace {

// One code point of at most four bytes starting at `i`; false for a malformed or overlong
// sequence, which is then copied byte by byte.
bool Decode(std::string_view s, std::size_t i, char32_t& cp, std::size_t& length) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    cp = b0;
    length = 1;
    return true;
  }
  // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
  // anything above 0xF4 would exceed U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3;
  else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4;
  else return false;
  // Checked before the loop reads the following bytes, so a sequence cut off at the end of the
  // text is not read past it.
  if (i + length > s.size()) return false;
  // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
  // 0x07 for four.
  cp = b0 & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Smallest code point for each length; a lower result is overlong. Surrogates are refused as
  // well.
  static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= minimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

}  // namespace

char32_t InvariantLowerCase::ToLower(char32_t c) {
  if (In(c, U'A', U'Z')) return c + 0x20;
  if (c < 0xC0) return c;
  // 0xD7 is the multiplication sign, which has no small letter.
  if (In(c, 0xC0, 0xDE) && c != 0xD7) return c + 0x20;
  // Has to precede the pair rule below, which would turn the even 0x130 into 0x131, the dotless i.
  if (c == 0x130) return U'i';  // dotted capital I
  // Latin Extended-A alternates capital and small letter, with the pairs starting on an
  // even code point except between U+0139 and U+0148 and from U+0179 on.
  if (In(c, 0x100, 0x137) || In(c, 0x14A, 0x177)) return (c % 2 == 0) ? c + 1 : c;
  if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c == 0x386) return 0x3AC;
  if (In(c, 0x388, 0x38A)) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (In(c, 0x38E, 0x38F)) return c + 63;
  if (In(c, 0x391, 0x3AB) && c != 0x3A2) return c + 0x20;
  if (In(c, 0x400, 0x40F)) return c + 0x50;
  if (In(c, 0x410, 0x42F)) return c + 0x20;
  if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF)) return (c % 2 == 0) ? c + 1 : c;
  if (In(c, 0x531, 0x556)) return c + 0x30;
  return c;
}

std::string InvariantLowerCase::ToLower(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, as no mapping here needs more bytes than its capital.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    std::size_t length = 1;
    if (Decode(utf8, i, cp, length)) {
      Encode(ToLower(cp), out);
    } else {
      out.push_back(utf8[i]);
      // Decode may have set a longer length before failing. Moving on by one byte lets a valid
      // letter after a broken lead byte still be decoded.
      length = 1;
    }
    i += length;
  }
  return out;
}

}  // namespace Talvik::Shared
