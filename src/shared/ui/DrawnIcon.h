#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"

namespace engine {
struct Sprite;
}

namespace Talvik::Shared {

// Small UI icons drawn in code, so the component ships no image files for them. A picture is
// a function giving the colour of each point of the square, in -1..1 with y up; shapes are
// signed distances (negative inside) turned into coverage and stacked with Over.
//
//   auto dot = DrawnIcon::Create("Dot", [](float u, float v) {
//     return DrawnIcon::Tint(Color(1, 1, 1, 1), DrawnIcon::Coverage(std::hypot(u, v) - 0.5f));
//   });
struct DrawnIcon {
  static constexpr int Size = 64;  // texels a side

  static std::shared_ptr<engine::Sprite> Create(const char* name, const std::function<engine::Color(float, float)>& shade);
  // 1 inside, 0 outside, over about one texel at the edge.
  static float Coverage(float signedDistance);
  static engine::Color Over(engine::Color top, engine::Color bottom);
  static engine::Color Tint(engine::Color c, float coverage) { return engine::Color(c.r, c.g, c.b, c.a * coverage); }
};

}  // namespace Talvik::Shared
