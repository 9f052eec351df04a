/*
 * Defines the named colours with one macro, so each accessor parses its own text once and then
 * returns the same object.
 */
#include "src/shared/util/Colors.h"

#include "engine/math/ColorUtility.h"

namespace Talvik::Shared {
namespace {

engine::Color Parse(const char* html) {
  engine::Color color;
  engine::ColorUtility::TryParseHtmlString(html, color);
  return color;
}

}  // namespace

// The static local keeps the returned reference valid between calls. A new colour needs a line
// below and a matching declaration in the class.
#define TALVIK_COLOR(Name, Html)                  \
  const engine::Color& Colors::Name() {           \
    static const engine::Color color = Parse(Html); \
    return color;                                 \
  }

TALVIK_COLOR(PlayerMarkerColor, "#E5E5E5")
TALVIK_COLOR(NoProfileImageColor, "#6750A4")
TALVIK_COLOR(UiYellow, "#F9B63E")
TALVIK_COLOR(UiGreen, "#30B147")
TALVIK_COLOR(LeaderboardLabelColor, "#9E9C9C")
TALVIK_COLOR(LeaderboardOddRowColor, "#F4F4F4")
TALVIK_COLOR(LeaderboardEvenRowColor, "#FFFFFF")

#undef TALVIK_COLOR

}  // namespace Talvik::Shared
