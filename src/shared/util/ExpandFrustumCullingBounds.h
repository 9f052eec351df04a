#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Talvik::Shared {

// Widens a renderer's culling box once, on its first frame, so parts a shader moves outside
// the mesh box are not culled.
class ExpandFrustumCullingBounds : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.ExpandFrustumCullingBounds")
 public:
  engine::Ref<engine::MeshRenderer> _meshRenderer;  // scene data
  engine::Vector3 _expansion;                        // added to the box size
  engine::Vector3 _offset;                           // added to the box centre

 protected:
  void Start() override;
};

}  // namespace Talvik::Shared
