#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// The host's screen size in pixels. JSON {"Width", "Height"}, keys matched ignoring case.
class NativeScreenSize {
 public:
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  NativeScreenSize() = default;
  NativeScreenSize(std::int32_t width, std::int32_t height) : Width(width), Height(height) {}

  // Empty text, none or a JSON null give 0 x 0 and a warning. Text that is not JSON, or not
  // this record, raises the reader's JsonException.
  static NativeScreenSize FromJson(std::optional<std::string_view> nativeScreenSizeJson);

  std::string ToJson() const;

  bool operator==(const NativeScreenSize&) const = default;

  TALVIK_JSON_FIELDS(NativeScreenSize, Width, Height)
};

}  // namespace Talvik::Shared
