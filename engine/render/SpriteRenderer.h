#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's x-y plane (seen from -z, both sides drawn) tinted by
// `color`, through the cameras like any renderer. Without a material of its own it draws with
// "Unlit/Sprite" in the transparent queue (3000).
class SpriteRenderer final : public Renderer {
  TALVIK_TYPE("UnityEngine.SpriteRenderer")
 public:
  static constexpr const char* DefaultShader = "Unlit/Sprite";
  static constexpr int DefaultQueue = 3000;

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const Color& color() const { return _color; }
  void SetColor(const Color& color);

  // The quad as drawn; none without a sprite.
  std::shared_ptr<Mesh> DrawnMesh() const override;
  Bounds ComputeWorldBounds() const override;

 protected:
  void Awake() override;

 private:
  void Rebuild() const;

  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::white();
  mutable std::shared_ptr<Mesh> _mesh;
  mutable bool _dirty = true;
};

}  // namespace engine
