/*
 * Switches the ocean object on or off and keeps the sea level in the shader globals in step with
 * it. Enable also writes the level into the renderer's shared material.
 */
#include "src/environment/biome/OceanPlane.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Features::HoleMap {

void OceanPlane::OnEnable() { _meshRenderer = GetComponent<engine::MeshRenderer>(); }

void OceanPlane::Enable(float seaLevel) {
  _active = true;
  gameObject()->SetActive(true);  // undoes an earlier Disable (a hole without a sea before this one)
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  if (_meshRenderer) {
    _meshRenderer->SetEnabled(true);
    if (auto material = _meshRenderer->sharedMaterial()) material->SetFloat("GlobalSeaLevel", seaLevel);
  }
  Shared::ShaderGlobalsUtil::SetSeaLevel(seaLevel);
}

void OceanPlane::Disable() {
  _active = false;
  // The global outlives the object, so deactivating alone would leave shaders using the last
  // hole's level.
  Shared::ShaderGlobalsUtil::SetSeaLevel(NoOceanSeaLevel);
  gameObject()->SetActive(false);
}

}  // namespace Talvik::Features::HoleMap
