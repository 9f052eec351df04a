#include "src/shared/ui/DrawnIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Talvik::Shared {

using engine::Color;

std::shared_ptr<engine::Sprite> DrawnIcon::Picture(const char* name, int width, int height,
                                                   const std::function<Color(float, float)>& shade) {
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  texture->SetName(name);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, shade(x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f));
  texture->Apply(false);
  return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> DrawnIcon::Create(const char* name, const std::function<Color(float, float)>& shade) {
  constexpr float half = Size * 0.5f;
  return Picture(name, Size, Size, [&](float x, float y) { return shade(x / half, y / half); });
}

float DrawnIcon::Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance * Size * 0.5f, 0.0f, 1.0f); }

float DrawnIcon::PixelCoverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float DrawnIcon::RoundedBoxDistance(float x, float y, float hw, float hh, float r) {
  const float dx = std::max(std::fabs(x) - (hw - r), 0.0f), dy = std::max(std::fabs(y) - (hh - r), 0.0f);
  const float inside = std::min(std::max(std::fabs(x) - hw, std::fabs(y) - hh), 0.0f);
  return std::sqrt(dx * dx + dy * dy) - r + inside;
}

Color DrawnIcon::Over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color(0, 0, 0, 0);
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a);
}

}  // namespace Talvik::Shared
