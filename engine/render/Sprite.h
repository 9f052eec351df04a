#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: the rectangle in texels (bottom-left origin), how many texels
// make one world unit, and the pivot the picture is placed by (0..1 of the rectangle).
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  float pixelsPerUnit = 100.0f;
  Vector2 pivot = Vector2(0.5f, 0.5f);

  // The whole texture, pivot in the middle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                        Vector2 pivot = Vector2(0.5f, 0.5f));
};

}  // namespace engine
