#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace Talvik::Scenes {

// Small UI icons drawn by code for the scenes' templates.
constexpr int IconSize = 64;

// A square icon: `shade` gives the colour of a point in -1..1 (y up).
std::shared_ptr<engine::Sprite> Icon(const char* name, const std::function<engine::Color(float, float)>& shade);
// 1 inside, 0 outside, over about one texel at the edge.
float Coverage(float signedDistance);
// `top` over `bottom`.
engine::Color Over(engine::Color top, engine::Color bottom);
engine::Color Tint(engine::Color c, float coverage);

}  // namespace Talvik::Scenes
