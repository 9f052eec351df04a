#pragma once

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/features/FoliageSO.h"
#include "src/environment/features/Instancer.h"
#include "src/environment/holemap/HoleMapExtension.h"

namespace Talvik::Features::HoleMap {

struct FeatureParams;

// Plants: as scene objects or, for instanced ids, one indirect draw per id. Instanced plants
// keep a scene copy until the hole-map step so the shadow bake sees them.
class Foliage : public HoleMapExtension {
  TALVIK_TYPE("Talvik.Features.HoleMap.Foliage")
 public:
  static constexpr const char* FoliageDrc = "Foliage.drc";
  static constexpr int MaxFoliageCount = 5000;

  bool LoadFoliage(const engine::ZipArchive& zipFile);
  void PlacePlant(const FeatureParams& record);
  void Execute(HoleMap* holeMap, std::shared_ptr<TaskCompletionSource> taskCompletionSource) override;

  engine::GameObject* InstantiatedObjectsParent() const { return _instantiatedObjectsParent.get(); }
  engine::GameObject* ShadowObjectsParent() const { return _shadowObjectsParent.get(); }
  const std::map<int, std::unique_ptr<Instancer>>& Instancers() const { return _instancers; }
  int instanceCount() const { return _instanceCount; }
  int objectCount() const { return _objectCount; }

  std::shared_ptr<FoliageSO> _foliageSO;                          // scene data
  engine::Ref<engine::Transform> _foliageParent;                  // scene data
  bool _enableInstancing = true;                                  // scene data
  engine::Ref<engine::GameObject> _instantiatedObjectsParent;     // scene data
  engine::Ref<engine::GameObject> _instancedObjectsRepresentative;  // scene data

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> _shadowObjectsParent;
  bool _initialized = false;
  std::map<int, std::unique_ptr<Instancer>> _instancers;
  int _instanceCount = 0;
  int _objectCount = 0;
};

}  // namespace Talvik::Features::HoleMap
