/*
 * Turns a sprite into a four-vertex mesh, built lazily. SetSprite only marks the mesh dirty and
 * puts the texture in the property block; DrawnMesh rebuilds when needed, and the bounds go
 * through it too, so they match what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void SpriteRenderer::Awake() {
  // A material assigned before Awake is kept.
  if (!sharedMaterial()) {
    auto material = std::make_shared<Material>(DefaultShader);
    material->SetRenderQueue(DefaultQueue);
    SetSharedMaterial(std::move(material));
  }
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  _sprite = std::move(sprite);
  // Set even for the same sprite, so setting it again picks up edits to its rect, pivot or scale.
  _dirty = true;
  // The texture travels in the property block so one material serves every sprite.
  MaterialPropertyBlock block;
  // Reading the block first keeps the other values already in it.
  GetPropertyBlock(block);
  block.SetTexture(Shader::PropertyToID("_MainTex"), _sprite ? _sprite->texture : nullptr);
  SetPropertyBlock(block);
}

void SpriteRenderer::SetColor(const Color& color) {
  if (color == _color) return;
  // With no mesh or a dirty one, the next Rebuild takes the colour from here.
  _color = color;
  // A fade changes the colour every frame: only the colours are sent again then.
  if (_mesh && !_dirty) _mesh->SetColors({_color, _color, _color, _color});
}

void SpriteRenderer::Rebuild() const {
  // Cleared before the early return, so a sprite that can't be drawn isn't tried again on each
  // call.
  _dirty = false;
  if (!_sprite || !_sprite->texture || _sprite->pixelsPerUnit <= 0.0f || _sprite->rect.width <= 0.0f ||
      _sprite->rect.height <= 0.0f) {
    _mesh.reset();
    return;
  }
  if (!_mesh) _mesh = std::make_shared<Mesh>("Sprite");
  const Sprite& s = *_sprite;
  const float w = s.rect.width / s.pixelsPerUnit, h = s.rect.height / s.pixelsPerUnit;
  // The pivot lands on the object's origin: 200 x 100 texels at 100 per unit with pivot (0.5, 0.5)
  // span x -1 to 1 and y -0.5 to 0.5.
  const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
  const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  const float u0 = s.rect.x / tw, v0 = s.rect.y / th, u1 = s.rect.xMax() / tw, v1 = s.rect.yMax() / th;
  _mesh->Clear();
  _mesh->SetVertices({{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}});
  _mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  _mesh->SetColors({_color, _color, _color, _color});
  _mesh->SetUVs(0, std::vector<Vector2>{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  _mesh->SetTriangles(triangles, 0);
}

std::shared_ptr<Mesh> SpriteRenderer::DrawnMesh() const {
  if (_dirty) Rebuild();
  return _mesh;
}

Bounds SpriteRenderer::ComputeWorldBounds() const {
  const std::shared_ptr<Mesh> mesh = DrawnMesh();
  if (!mesh) return Bounds(transform()->position(), Vector3::zero());
  return TransformBounds(transform()->localToWorldMatrix(), mesh->bounds());
}

}  // namespace engine
