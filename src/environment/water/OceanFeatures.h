#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/biome/OceanPlane.h"
#include "src/environment/holemap/HoleMapExtension.h"

namespace Talvik::Features::Water {

// After a hole load: sea or no sea; for a sea, the ocean plane, a flow manager for newer
// ocean data, and one run of the ocean mask generator.
class OceanFeatures : public HoleMap::HoleMapExtension {
  TALVIK_TYPE("Talvik.Features.Water.OceanFeatures")
 public:
  engine::Ref<engine::MeshFilter> _oceanMesh;
  engine::Ref<HoleMap::OceanPlane> _oceanPlane;
  engine::PrefabRef _oceanMaskGenerator;
  engine::PrefabRef _flowManager;
  HoleMap::HoleMap* _holeMap = nullptr;

  void Execute(HoleMap::HoleMap* holeMap, std::shared_ptr<HoleMap::TaskCompletionSource> completion) override;

 private:
  void OceanStart();
};

}  // namespace Talvik::Features::Water
