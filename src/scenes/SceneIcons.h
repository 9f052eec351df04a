#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

// Icons of the harness scenes' UI, drawn in code: a square picture of `Size` texels whose
// colour at each point of -1..1 (y up) comes from a shade function; `Coverage` of a signed
// distance smooths the edges over about one texel. The shared pictures are made once.
namespace Talvik::Scenes::Icons {

inline constexpr int Size = 64;
using Shade = std::function<engine::Color(float u, float v)>;

std::shared_ptr<engine::Sprite> Make(const char* name, const Shade& shade);
// 1 inside (negative distances), 0 outside.
float Coverage(float signedDistance);
engine::Color Over(engine::Color top, engine::Color bottom);
engine::Color Tint(engine::Color c, float coverage);

// White, for the image's colour to tint: the elevation arrows and a rounded box.
const std::shared_ptr<engine::Sprite>& ElevationUp();
const std::shared_ptr<engine::Sprite>& ElevationDown();
const std::shared_ptr<engine::Sprite>& RoundedBox();

}  // namespace Talvik::Scenes::Icons
