/*
 * Converts the host's insets from and to JSON and tests whether a point lies within them. The two
 * parse functions use the same reader and differ in how they report that there was nothing to
 * read.
 */
#include "src/shared/display/NativeArea.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace Talvik::Shared {

NativeArea NativeArea::FromJson(std::optional<std::string_view> nativeAreaJson) {
  if (!nativeAreaJson || nativeAreaJson->empty()) {
    engine::Log::Warning("Native area JSON is null or empty. Using default values.");
    return NativeArea();
  }
  std::optional<NativeArea> area = engine::JsonReader::Read<NativeArea>(*nativeAreaJson);
  if (!area) {
    engine::Log::Warning("Failed to deserialize native area from JSON. Using default values.");
    return NativeArea();
  }
  return *area;
}

std::optional<NativeArea> NativeArea::TryFromJson(std::string_view nativeAreaJson) {
  if (nativeAreaJson.empty()) return std::nullopt;
  return engine::JsonReader::Read<NativeArea>(nativeAreaJson);
}

std::string NativeArea::ToJson() const { return engine::JsonWriter::Write(*this); }

bool NativeArea::ContainsPosition(float x, float y, float screenWidth, float screenHeight) const {
  // On a 1000 x 2000 screen with Left and Right 20, Bottom 50 and Top 100, x must lie between 20
  // and 980 and y between 50 and 1900.
  return Left < x && x < screenWidth - Right && Bottom < y && y < screenHeight - Top;
}

}  // namespace Talvik::Shared
