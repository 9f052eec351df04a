#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonField.h"

namespace Talvik::Shared {

// Four insets in the host's screen pixels: the safe area, or the edges where the system's own
// gestures win. JSON {"Top", "Bottom", "Left", "Right"}, keys matched ignoring case.
class NativeArea {
 public:
  float Top = 0.0f;
  float Bottom = 0.0f;
  float Left = 0.0f;
  float Right = 0.0f;

  NativeArea() = default;
  NativeArea(float top, float bottom, float left, float right) : Top(top), Bottom(bottom), Left(left), Right(right) {}

  // Empty text, none or a JSON null give four zeros and a warning. Text that is not JSON, or
  // not this record, raises the reader's JsonException.
  static NativeArea FromJson(std::optional<std::string_view> nativeAreaJson);
  // As FromJson, without the zero default: none for empty text or a JSON null; no log line.
  static std::optional<NativeArea> TryFromJson(std::string_view nativeAreaJson);

  std::string ToJson() const;

  // Strictly inside what the insets leave of the screen (y up from the bottom edge); points on
  // an edge are outside.
  bool ContainsPosition(float x, float y, float screenWidth, float screenHeight) const;

  bool operator==(const NativeArea&) const = default;

  TALVIK_JSON_FIELDS(NativeArea, Top, Bottom, Left, Right)
};

}  // namespace Talvik::Shared
