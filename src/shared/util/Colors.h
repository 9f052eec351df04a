#pragma once

#include "engine/math/Color.h"

namespace Talvik::Shared {

// Named colours (parsed from HTML text on first use, opaque) and opacity constants.
class Colors {
 public:
  static const engine::Color& PlayerMarkerColor();
  static const engine::Color& NoProfileImageColor();
  static const engine::Color& UiYellow();
  static const engine::Color& UiGreen();
  static const engine::Color& LeaderboardLabelColor();
  static const engine::Color& LeaderboardOddRowColor();
  static const engine::Color& LeaderboardEvenRowColor();
  static constexpr float AlphaHidden = 0;
  static constexpr float AlphaVisible = 1;
  static constexpr float MarkerAlphaVisible = 0.35f;
};

}  // namespace Talvik::Shared
