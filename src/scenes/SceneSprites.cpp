/*
 * Rasterises shading functions into sprites. A shader usually measures a signed distance, turns it
 * into coverage, scales a colour's alpha by it and stacks the layers; the pixel loop then stores
 * the result.
 */
#include "src/scenes/SceneSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace Talvik::Scenes::SceneSprites {

using engine::Color;

std::shared_ptr<engine::Sprite> Picture(const char* name, int width, int height,
                                        const std::function<Color(float, float)>& shade) {
  // Samples are taken at pixel centres: a width of 64 gives x from -31.5 to 31.5.
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  texture->SetName(name);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, shade(x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f));
  texture->Apply(false);
  return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> Icon(const char* name, const std::function<Color(float, float)>& shade) {
  constexpr float half = IconSize * 0.5f;
  return Picture(name, IconSize, IconSize, [&](float x, float y) { return shade(x / half, y / half); });
}

// One unit is 32 texels: distance 0 gives 0.5, and 1/64 outside gives 0.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance * IconSize * 0.5f, 0.0f, 1.0f); }

float PixelCoverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

Color Over(Color top, Color bottom) {
  // Colours are not premultiplied, so the mix is divided by the joint alpha; two clear layers
  // return early to avoid dividing by zero.
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color(0, 0, 0, 0);
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a);
}

Color Tint(Color c, float coverage) { return Color(c.r, c.g, c.b, c.a * coverage); }

// Needs r no larger than hw or hh.
float RoundedBoxDistance(float x, float y, float hw, float hh, float r) {
  const float dx = std::max(std::fabs(x) - (hw - r), 0.0f), dy = std::max(std::fabs(y) - (hh - r), 0.0f);
  const float inside = std::min(std::max(std::fabs(x) - hw, std::fabs(y) - hh), 0.0f);
  return std::sqrt(dx * dx + dy * dy) - r + inside;
}

}  // namespace Talvik::Scenes::SceneSprites
