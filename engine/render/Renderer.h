#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

// Something drawn by the cameras: materials (one per sub-mesh), an optional
// property block, world bounds and the flags the passes read.
class Renderer : public Behaviour {
  TALVIK_REGISTERED(Renderer)
 public:
  // The shared materials; renderers and materials share them until material() makes an own copy.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::shared_ptr<Material> sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The first material as this renderer's own instance (copied once, "(Clone)" named).
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material);
  // Every material as this renderer's own instance.
  std::vector<std::shared_ptr<Material>> materials();

  bool HasPropertyBlock() const { return _hasBlock; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
  // An empty block clears it.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  const MaterialPropertyBlock* propertyBlock() const { return _hasBlock ? &_block : nullptr; }

  // World-space bounds of what is drawn; an override replaces the computed ones.
  Bounds bounds() const;
  void SetBounds(const Bounds& bounds) { _boundsOverride = bounds; }
  void ResetBounds() { _boundsOverride.reset(); }
  virtual Bounds ComputeWorldBounds() const = 0;
  // The mesh the cameras draw; by default the object's mesh filter's (none without one).
  virtual std::shared_ptr<Mesh> DrawnMesh() const;

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
  // -1 uses each material's queue.
  int rendererPriority = 0;
  int sortingOrder = 0;
  unsigned renderingLayerMask = 1;
  bool forceRenderingOff = false;

  // False when the object is inactive, the renderer disabled or forced off.
  bool isVisibleToCameras() const { return isActiveAndEnabled() && !forceRenderingOff; }

 private:
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<bool> _ownMaterial;
  MaterialPropertyBlock _block;
  bool _hasBlock = false;
  std::optional<Bounds> _boundsOverride;
};

class MeshRenderer final : public Renderer {
  TALVIK_TYPE("UnityEngine.MeshRenderer")
 public:
  // The filter's mesh bounds through the transform; empty at the object's position without a mesh.
  Bounds ComputeWorldBounds() const override;
};

// World bounds of a local box through a matrix.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace engine
