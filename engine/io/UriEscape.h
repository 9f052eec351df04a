#pragma once

#include <string>
#include <string_view>

namespace engine {

// RFC 3986 data escaping: every byte of the UTF-8 text but the unreserved characters
// (letters, digits, '-', '.', '_', '~') becomes %XX with upper-case hex. Safe for any part of
// a URI, mailto headers and bodies included.
std::string EscapeDataString(std::string_view text);
// The reverse: %XX sequences become their bytes; a '%' not followed by two hex digits stays.
std::string UnescapeDataString(std::string_view text);

}  // namespace engine
