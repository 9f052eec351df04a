/*
 * Draws small white UI pictures from distance formulas. Each shape function maps a point in -1..1
 * to white with coverage as alpha, and each accessor builds its sprite on the first call and
 * returns the same shared one afterwards.
 */
#include "src/scenes/SceneIcons.h"

#include <algorithm>
#include <cmath>

#include "src/shared/ui/DrawnIcon.h"

namespace Talvik::Scenes::Icons {

using engine::Color;

constexpr auto Make = &Shared::DrawnIcon::Create;
constexpr auto Coverage = &Shared::DrawnIcon::Coverage;
constexpr auto Tint = &Shared::DrawnIcon::Tint;

namespace {

// An up arrow: a head over a shaft.
Color Arrow(float u, float v) {
  // The distances are negative inside. The head spans v -0.1 to 0.8 and the shaft -0.8 to 0.1, so
  // they overlap and min joins them without a seam.
  const float head = std::max(std::abs(u) * 1.2f + v - 0.8f, -v - 0.1f);
  const float shaft = std::max(std::abs(u) - 0.18f, std::max(v - 0.1f, -v - 0.8f));
  return Tint(Color(1, 1, 1, 1), Coverage(std::min(head, shaft)));
}

Color Box(float u, float v) {
  // The straight core reaches 0.7 and the radius adds 0.25, so the box ends at 0.95, just inside
  // the picture.
  const float dx = std::max(std::abs(u) - 0.7f, 0.0f), dy = std::max(std::abs(v) - 0.7f, 0.0f);
  return Tint(Color(1, 1, 1, 1), Coverage(std::sqrt(dx * dx + dy * dy) - 0.25f));
}

}  // namespace

const std::shared_ptr<engine::Sprite>& ElevationUp() {
  static const auto sprite = Make("ElevationUp", Arrow);
  return sprite;
}

const std::shared_ptr<engine::Sprite>& ElevationDown() {
  static const auto sprite = Make("ElevationDown", [](float u, float v) { return Arrow(u, -v); });
  return sprite;
}

const std::shared_ptr<engine::Sprite>& RoundedBox() {
  static const auto sprite = Make("RoundedBox", Box);
  return sprite;
}

}  // namespace Talvik::Scenes::Icons
