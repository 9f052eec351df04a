/*
 * Places the environment probe, prepares the scene for its render and puts the scene back
 * afterwards. Execute does the setup in one go and requests the render; the Restore coroutine
 * waits for that request, undoes the flattening, the ground plane and the dithering change, and
 * then signals completion. The two halves share _savedPositions, _renderId and the plane
 * reference, so positions have to be saved before anything is flattened.
 */
#include "src/environment/biome/ReflectionSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Material.h"
#include "src/environment/biome/BiomeArchetypeSO.h"
#include "src/environment/features/Features.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Features::HoleMap {

bool ReflectionProbeOverridesSO::TryGetOverridePosition(std::int32_t globalId, engine::Vector3& position) const {
  return _xzWorldPositionOverridesPerQID.TryGetValue(globalId, position);
}

void ReflectionSystem::Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) {
  // The provider's instance takes precedence; the argument is only a fallback.
  _holeMap = HoleMapProvider::Instance();
  if (!_holeMap) _holeMap = holeMap;
  _taskCompletionSource = std::move(taskCompletionSource);

  auto* trees = engine::FindObjectOfType<Trees>();
  _trees = trees ? trees->transform() : nullptr;
  _bushes = nullptr;  // the foliage's instance parent, once foliage is placed

  engine::ReflectionProbe* environment = _environmentalReflectionProbe.get();
  const HoleInfo* holeInfo = _holeMap ? _holeMap->HoleInfo() : nullptr;
  const HolemapInfo* holemapInfo = _holeMap ? _holeMap->HolemapInfo() : nullptr;
  engine::Vector3 at;
  // An override's x and z are used as they are, while the hole's own probe point has its x
  // negated. With the default offset a probe point of (12, 3, 40) puts the probe at (-12, 5, 40).
  if (holeInfo && _reflectionProbeOverridesSO &&
      _reflectionProbeOverridesSO->TryGetOverridePosition(holeInfo->GlobalId, at)) {
    at = {at.x, _yOffset, at.z};
  } else {
    const engine::Vector3 p = holemapInfo ? holemapInfo->ReflectionProbePoint : engine::Vector3();
    at = {-p.x, _yOffset, p.z};
  }
  if (environment) environment->transform()->SetPosition(at);

  // Entries from an earlier run must go, or Restore would move those objects back to outdated
  // places.
  _savedPositions.clear();
  _treeLayer = engine::LayerMask::NameToLayer(_treeLayerName);
  _inclusionLayer = engine::LayerMask::NameToLayer(_inclusionLayerName);
  SaveChildren(_trees.get());
  SaveChildren(_bushes.get());

  if (auto* sky = _skyboxReflectionProbe.get()) sky->RenderProbe();
  if (environment) {
    engine::Vector3 p = environment->transform()->position();
    environment->transform()->SetPosition({p.x, _yOffset, p.z});
  }

  if (_flattenYPositions) {
    FlattenChildren(_trees.get());
    FlattenChildren(_bushes.get());
    engine::GameObject* plane = _reflectionGroundPlanePrefab ? engine::Instantiate(_reflectionGroundPlanePrefab) : nullptr;
    auto* renderer = plane ? plane->GetComponent<engine::MeshRenderer>() : nullptr;
    _reflectionGroundPlaneInstance = renderer;
    BiomeArchetypeSO* look = _holeMap ? _holeMap->BiomeArchetype() : nullptr;
    if (renderer && look && look->Materials().AdjFairway) {
      // The plane gets its own copy of the fairway material, so the weaker gradient does not
      // spread to whatever else uses the biome's material.
      auto own = std::make_shared<engine::Material>(*look->Materials().AdjFairway);
      own->SetFloat("_GradientIntensity", 0.7f);
      const engine::Color c = own->GetColor(engine::Shader::PropertyToID("_GradientColor"));
      own->SetColor("_GradientColor", engine::Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a * 0.7f));
      renderer->SetSharedMaterial(own);
    }
  }
  if (_disableDitheringAndCrossfade) {
    Shared::ShaderGlobalsUtil::TemporarilySetDitheringStatus(false);
    Shared::ShaderGlobalsUtil::DisableCrossfade();
  }

  // Layers are chosen after flattening, so distances are measured to children at height 0. With
  // the probe at height 5 and a radius of 10, the horizontal reach is about 8.7, the root of 100 -
  // 25.
  const engine::Vector3 probeAt = environment ? environment->transform()->position() : at;
  AssignLayers(_trees.get(), probeAt);
  AssignLayers(_bushes.get(), probeAt);

  // Without an environment probe the id stays unused, because Restore skips its wait and goes
  // straight to the clean-up.
  _renderId = environment ? environment->RenderProbe() : 0;
  StartCoroutine(Restore());
}

// Records direct children only, which matches what FlattenChildren moves. The Ref stored beside
// the raw key lets Restore notice a child destroyed during the wait; the key itself is never
// dereferenced.
void ReflectionSystem::SaveChildren(engine::Transform* root) {
  if (!root) return;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    _savedPositions[child] = {engine::Ref<engine::Transform>(child), child->position()};
  }
}

void ReflectionSystem::FlattenChildren(engine::Transform* root) {
  if (!root) return;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    const engine::Vector3 p = child->position();
    child->SetPosition({p.x, 0.0f, p.z});
  }
}

void ReflectionSystem::AssignLayers(engine::Transform* root, const engine::Vector3& probePosition) {
  if (!root) return;
  const float radiusSqr = _treeCullRadius * _treeCullRadius;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    // Squared lengths avoid a root per child; a child exactly on the radius counts as near.
    const bool far = (child->position() - probePosition).sqrMagnitude() > radiusSqr;
    const int layer = far ? _inclusionLayer : _treeLayer;
    // A negative index means there is no layer to assign, so the child keeps the one it has.
    if (layer >= 0) child->gameObject()->SetLayerRecursively(layer);
  }
}

engine::Routine ReflectionSystem::Restore() {
  engine::ReflectionProbe* environment = _environmentalReflectionProbe.get();
  while (environment && !environment->IsFinishedRendering(_renderId)) {
    co_await engine::NextFrame();
    // The probe is looked up again after each frame because it may be destroyed while the
    // coroutine sleeps. The loop then ends and the scene is still restored.
    environment = _environmentalReflectionProbe.get();
  }
  // Both flags are read a second time here, so they must not change while a render is pending, or
  // the restored state would not match what Execute altered.
  if (_disableDitheringAndCrossfade) {
    Shared::ShaderGlobalsUtil::RestoreDitheringStatus();
    Shared::ShaderGlobalsUtil::EnableCrossfade();
  }
  if (_flattenYPositions)
    for (auto& [key, saved] : _savedPositions)
      if (engine::Transform* t = saved.first.get()) t->SetPosition(saved.second);
  if (auto* plane = _reflectionGroundPlaneInstance.get()) engine::Object::Destroy(plane->gameObject());
  _reflectionGroundPlaneInstance = nullptr;
  // Signalled last, so code waiting on the task does not see flattened trees or the temporary
  // plane.
  if (_taskCompletionSource) _taskCompletionSource->TrySetResult(true);
}

}  // namespace Talvik::Features::HoleMap
