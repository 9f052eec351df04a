#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/ZipArchive.h"
#include "engine/math/Vector3.h"
#include "src/environment/features/TreesSO.h"

namespace Talvik::Features::HoleMap {

class TreeBillboard;
struct FeatureParams;

// Places the hole's trees by tier; the map snapshots switch their billboards.
class Trees : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Trees")
 public:
  static constexpr const char* TreeDrc = "Tree.drc";
  // Trees stand a little into the ground so no root floats on a slope.
  static constexpr engine::Vector3 VerticalOffset{0.0f, -0.05f, 0.0f};

  bool LoadTrees(const engine::ZipArchive& zipFile);
  void PlaceTree(const FeatureParams& record);
  const std::vector<TreeBillboard*>& Billboards() const { return _billboards; }

  std::shared_ptr<TreesSO> _treesSO;               // scene data
  engine::Ref<engine::Transform> _treesParent;     // scene data

 private:
  std::vector<TreeBillboard*> _billboards;
};

}  // namespace Talvik::Features::HoleMap
