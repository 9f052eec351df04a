#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// A size the host requests for the external display, {"width", "height"} with exact names.
class ScreenSize {
 public:
  std::int32_t width = 0;
  std::int32_t height = 0;

  // The engine's exact-name reader: none for empty text or a JSON null; text it rejects
  // raises its JsonException. Missing fields stay 0.
  static std::optional<ScreenSize> CreateFromJSON(std::string_view json);

  bool Equals(const ScreenSize& other) const { return width == other.width && height == other.height; }
  bool operator==(const ScreenSize& other) const { return Equals(other); }
  // width * 31 + height, wrapping as 32-bit.
  std::int32_t GetHashCode() const;
  // "width: 1280, height: 720"
  std::string ToString() const;

  TALVIK_JSON_FIELDS(ScreenSize, width, height)
};

}  // namespace Talvik::Shared
