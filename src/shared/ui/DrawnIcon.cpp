/*
 * Renders a shading function into a square texture and wraps it in a sprite, with helpers for soft
 * edges and for layering colours.
 */
#include "src/shared/ui/DrawnIcon.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Talvik::Shared {

using engine::Color;

std::shared_ptr<engine::Sprite> DrawnIcon::Create(const char* name, const std::function<Color(float, float)>& shade) {
  auto texture = std::make_shared<engine::Texture2D>(Size, Size);
  texture->SetName(name);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // Samples texel centres, so x = 0 gives -0.984 and x = 63 gives 0.984.
      const float u = (x + 0.5f) / Size * 2 - 1, v = (y + 0.5f) / Size * 2 - 1;
      texture->SetPixel(x, y, shade(u, v));
    }
  texture->Apply(false);
  return engine::Sprite::Create(texture);
}

// One texel is 2/64 wide, so an edge at distance 0 gives 0.5 and -1/64 already gives 1.
float DrawnIcon::Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance * Size * 0.5f, 0.0f, 1.0f); }

Color DrawnIcon::Over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  // Avoids dividing by zero in mix.
  if (a <= 0) return Color(0, 0, 0, 0);
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return Color(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a);
}

}  // namespace Talvik::Shared
