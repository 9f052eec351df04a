/*
 * Passes a per-instance weight to the shader through a property block, leaving the shared material
 * untouched; without a renderer the call does nothing.
 */
#include "src/environment/features/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::HoleMap {

void BlobShadow::SetPerInstanceBlobShadowContribution(float instanceContribution) {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  engine::MaterialPropertyBlock block;
  block.SetFloat(ContributionProperty, instanceContribution);
  renderer->SetPropertyBlock(block);
}

}  // namespace Talvik::Features::HoleMap
