#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct ColorUtility {
  // "#RGB", "#RGBA", "#RRGGBB" (alpha 1), "#RRGGBBAA" with hex digits of either case, or a
  // colour name ("red", "navy", ...). On failure returns false and leaves `color` unchanged.
  static bool TryParseHtmlString(std::string_view htmlString, Color& color);
  // Upper-case hex without '#': "RRGGBB" and "RRGGBBAA".
  static std::string ToHtmlStringRGB(Color color);
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
