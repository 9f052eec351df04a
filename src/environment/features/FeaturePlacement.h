#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "src/environment/features/FeatureParams.h"

namespace Talvik::Features::HoleMap {

// Shared by every feature kind: a copy of the template at the record's world pose under
// the parent, its scale the record's times the template's own; blob shadows weighted.
class FeaturePlacement {
 public:
  FeaturePlacement() = delete;
  static engine::GameObject* Place(const engine::PrefabRef& prefab, const FeatureParams& record,
                                   engine::Transform* parent, engine::Vector3 offset = {});
  static void ApplyBlobShadow(engine::GameObject& placed, float shadowIntensity);
};

}  // namespace Talvik::Features::HoleMap
