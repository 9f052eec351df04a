/*
 * Converts the host's screen size from and to JSON, falling back to a default size when there is
 * nothing to read.
 */
#include "src/shared/display/NativeScreenSize.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace Talvik::Shared {

NativeScreenSize NativeScreenSize::FromJson(std::optional<std::string_view> nativeScreenSizeJson) {
  // The optional is tested first, because the second test dereferences it.
  if (!nativeScreenSizeJson || nativeScreenSizeJson->empty()) {
    engine::Log::Warning("Native screen size JSON is null or empty. Using default values.");
    return NativeScreenSize();
  }
  std::optional<NativeScreenSize> size = engine::JsonReader::Read<NativeScreenSize>(*nativeScreenSizeJson);
  if (!size) {
    engine::Log::Warning("Failed to deserialize native screen size from JSON. Using default values.");
    return NativeScreenSize();
  }
  return *size;
}

std::string NativeScreenSize::ToJson() const { return engine::JsonWriter::Write(*this); }

}  // namespace Talvik::Shared
