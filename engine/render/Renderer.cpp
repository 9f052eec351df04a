/*
 * Manages a renderer's materials, property block and world bounds. Each material slot has a flag
 * telling whether this renderer owns the copy in it; the shared setters clear the flag, and
 * material() or materials() clones the slot on first use and sets it. Bounds come from the
 * override if there is one, else from the subclass.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  // Keeps the flags the same length as the materials; the other methods index both lists with one
  // index.
  _ownMaterial.assign(_materials.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
    _ownMaterial.push_back(false);
  } else {
    _materials[0] = std::move(material);
    _ownMaterial[0] = false;
  }
}

std::shared_ptr<Material> Renderer::material() {
  if (_materials.empty() || !_materials[0]) return nullptr;
  if (!_ownMaterial[0]) {
    // Cloning leaves the shared material unchanged for other renderers. Later calls return this
    // same copy, so edits to it last.
    _materials[0] = std::make_shared<Material>(*_materials[0]);
    _ownMaterial[0] = true;
  }
  return _materials[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // SetSharedMaterial makes sure slot 0 exists and clears its flag, so this must come second. The
  // given material counts as owned and is not cloned.
  _ownMaterial[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (std::size_t i = 0; i < _materials.size(); ++i)
    if (_materials[i] && !_ownMaterial[i]) {
      _materials[i] = std::make_shared<Material>(*_materials[i]);
      _ownMaterial[i] = true;
    }
  return _materials;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  _block = block;
  _hasBlock = !block.isEmpty();
}

std::shared_ptr<Mesh> Renderer::DrawnMesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

Bounds Renderer::bounds() const { return _boundsOverride ? *_boundsOverride : ComputeWorldBounds(); }

// Absolute matrix entries give the axis-aligned box that encloses the turned one. Extents of 1
// turned 45 degrees about y grow to 0.707 + 0.707 = 1.414 along x and z, while y stays 1.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  Vector3 center = m.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  Vector3 ext(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
              std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
              std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
  // Bounds is built from the full size, hence the doubling of the half extents.
  return Bounds(center, ext * 2.0f);
}

Bounds MeshRenderer::ComputeWorldBounds() const {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return Bounds(transform()->position(), Vector3::zero());
  return TransformBounds(transform()->localToWorldMatrix(), filter->sharedMesh()->bounds());
}

}  // namespace engine
