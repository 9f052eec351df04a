#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Renderer.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/environment/holemap/HoleMapExtension.h"
#include "src/shared/util/SerializableDictionary.h"

namespace Talvik::Features::HoleMap {

class IHoleMap;

// Per-hole positions (x and z) of the environment probe, by the hole's global id.
class ReflectionProbeOverridesSO {
 public:
  Shared::SerializableDictionary<std::int32_t, engine::Vector3> _xzWorldPositionOverridesPerQID;
  bool TryGetOverridePosition(std::int32_t globalId, engine::Vector3& position) const;
};

// Renders the sky probe and an environment probe over the hole once per load, with the trees
// and bushes flattened onto a ground plane for the render; completes once the scene is restored.
class ReflectionSystem : public HoleMapExtension {
  TALVIK_TYPE("Talvik.Features.HoleMap.ReflectionSystem")
 public:
  // Scene data.
  std::shared_ptr<HoleMapChannelSO> _holeMapChannelSO;
  engine::Ref<engine::ReflectionProbe> _environmentalReflectionProbe;
  engine::Ref<engine::ReflectionProbe> _skyboxReflectionProbe;
  engine::PrefabRef _reflectionGroundPlanePrefab;
  float _yOffset = 5.0f;
  float _treeCullRadius = 10.0f;
  std::string _treeLayerName = "Tree";
  std::string _inclusionLayerName = "ReflectionTrees";
  bool _flattenYPositions = true;
  bool _disableDitheringAndCrossfade = true;
  std::shared_ptr<const ReflectionProbeOverridesSO> _reflectionProbeOverridesSO;

  void Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) override;

 private:
  void SaveChildren(engine::Transform* root);
  void FlattenChildren(engine::Transform* root);
  void AssignLayers(engine::Transform* root, const engine::Vector3& probePosition);
  engine::Routine Restore();

  engine::Ref<engine::Transform> _trees, _bushes;
  IHoleMap* _holeMap = nullptr;
  engine::Ref<engine::MeshRenderer> _reflectionGroundPlaneInstance;
  int _renderId = 0;
  int _treeLayer = -1, _inclusionLayer = -1;
  std::map<engine::Transform*, std::pair<engine::Ref<engine::Transform>, engine::Vector3>> _savedPositions;
  std::shared_ptr<TaskCompletionSource> _taskCompletionSource;
};

}  // namespace Talvik::Features::HoleMap
