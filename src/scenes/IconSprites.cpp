/*
 * Paints small icons texel by texel from a shading function, with helpers for soft edges and
 * layering that such a function can combine.
 */
#include "src/scenes/IconSprites.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace Talvik::Scenes {

using engine::Color;

std::shared_ptr<engine::Sprite> Icon(const char* name, const std::function<Color(float, float)>& shade) {
  auto texture = std::make_shared<engine::Texture2D>(IconSize, IconSize);
  texture->SetName(name);
  for (int y = 0; y < IconSize; ++y)
    for (int x = 0; x < IconSize; ++x) {
      // Samples texel centres, so columns 0 to 63 map to about -0.984 to 0.984.
      const float u = (x + 0.5f) / IconSize * 2 - 1, v = (y + 0.5f) / IconSize * 2 - 1;
      texture->SetPixel(x, y, shade(u, v));
    }
  texture->Apply(false);
  return engine::Sprite::Create(texture);
}

// A texel is 2/64 wide, so the edge itself gives 0.5, and half a texel (1/64) inward or outward
// gives 1 or 0.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance * IconSize * 0.5f, 0.0f, 1.0f); }

Color Over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  // Two fully clear colours would otherwise divide by zero in mix.
  if (a <= 0) return Color(0, 0, 0, 0);
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a);
}

Color Tint(Color c, float coverage) { return Color(c.r, c.g, c.b, c.a * coverage); }

}  // namespace Talvik::Scenes
