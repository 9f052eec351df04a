/*
 * Replaces the renderer's bounds with a shifted and resized copy, or does nothing when no renderer
 * is set.
 */
#include "src/shared/util/ExpandFrustumCullingBounds.h"

namespace Talvik::Shared {

void ExpandFrustumCullingBounds::Start() {
  engine::MeshRenderer* renderer = _meshRenderer.get();
  if (!renderer) return;
  const engine::Bounds old = renderer->bounds();
  renderer->SetBounds(engine::Bounds(old.center + _offset, old.size() + _expansion));
}

}  // namespace Talvik::Shared
