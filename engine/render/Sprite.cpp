/*
 * Builds a sprite that covers its whole texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  // Sizes are read before the move below empties the pointer; without a texture, rect keeps its
  // default.
  if (texture)
    sprite->rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace engine
