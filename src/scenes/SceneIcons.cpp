#include "src/scenes/SceneIcons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace Talvik::Scenes::Icons {

using engine::Color;

std::shared_ptr<engine::Sprite> Make(const char* name, const Shade& shade) {
  auto texture = std::make_shared<engine::Texture2D>(Size, Size);
  texture->SetName(name);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const float u = (x + 0.5f) / Size * 2 - 1, v = (y + 0.5f) / Size * 2 - 1;
      texture->SetPixel(x, y, shade(u, v));
    }
  texture->Apply(false);
  return engine::Sprite::Create(texture);
}

float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance * Size * 0.5f, 0.0f, 1.0f); }

Color Over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color(0, 0, 0, 0);
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a);
}

Color Tint(Color c, float coverage) { return Color(c.r, c.g, c.b, c.a * coverage); }

namespace {

// An up arrow: a head over a shaft.
Color Arrow(float u, float v) {
  const float head = std::max(std::abs(u) * 1.2f + v - 0.8f, -v - 0.1f);
  const float shaft = std::max(std::abs(u) - 0.18f, std::max(v - 0.1f, -v - 0.8f));
  return Tint(Color(1, 1, 1, 1), Coverage(std::min(head, shaft)));
}

Color Box(float u, float v) {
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
