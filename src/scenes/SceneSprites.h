#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace Talvik::Scenes {

// Pictures for the scene's UI drawn by coverage, so the harness scenes need no image files.
namespace SceneSprites {

inline constexpr int IconSize = 64;

// A square icon: `shade` gives the colour of a point in -1..1 (y up).
std::shared_ptr<engine::Sprite> Icon(const char* name, const std::function<engine::Color(float, float)>& shade);
// A picture of w x h pixels: `shade` gives the colour at a pixel centre, in pixels from the
// picture's centre (y up).
std::shared_ptr<engine::Sprite> Picture(const char* name, int width, int height,
                                        const std::function<engine::Color(float, float)>& shade);

// 1 inside, 0 outside, over about one texel of an icon at the edge.
float Coverage(float signedDistance);
// The same for distances in pixels.
float PixelCoverage(float signedDistance);
engine::Color Over(engine::Color top, engine::Color bottom);
engine::Color Tint(engine::Color c, float coverage);

// Signed distance in pixels to a box of half sizes (hw, hh) with rounded corners of radius r.
float RoundedBoxDistance(float x, float y, float hw, float hh, float r);

}  // namespace SceneSprites

}  // namespace Talvik::Scenes
