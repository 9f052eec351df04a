#include "src/shared/display/ScreenSize.h"

#include <cstdint>

#include "engine/io/Json.h"

namespace Talvik::Shared {

std::optional<ScreenSize> ScreenSize::CreateFromJSON(std::string_view json) {
  return engine::JsonExactReader::Read<ScreenSize>(json);
}

std::int32_t ScreenSize::GetHashCode() const {
  // Unsigned arithmetic wraps without overflow; the result reads back as the signed value.
  std::uint32_t hash = static_cast<std::uint32_t>(width) * 31u + static_cast<std::uint32_t>(height);
  return static_cast<std::int32_t>(hash);
}

std::string ScreenSize::ToString() const {
  return "width: " + std::to_string(width) + ", height: " + std::to_string(height);
}

}  // namespace Talvik::Shared
