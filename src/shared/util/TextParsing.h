#pragma once

#include <cstdint>
#include <string_view>

namespace Talvik::Shared {

// Number parsing in the forms the host's texts use.
struct TextParsing {
  // Decimal 32-bit integer: optional surrounding white space (tab to carriage return, space),
  // optional leading sign, digits only; overflow fails.
  static bool TryParseInt32(std::string_view text, std::int32_t& value);
};

}  // namespace Talvik::Shared
