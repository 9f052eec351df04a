/*
 * Instantiates a template for one record and scales the copy; weighting its blob shadow is a
 * separate call, which the caller makes on a copy that is not null.
 */
#include "src/environment/features/FeaturePlacement.h"

#include "engine/core/Transform.h"
#include "src/environment/features/BlobShadow.h"

namespace Talvik::Features::HoleMap {

engine::GameObject* FeaturePlacement::Place(const engine::PrefabRef& prefab, const FeatureParams& record,
                                            engine::Transform* parent, engine::Vector3 offset) {
  engine::GameObject* placed = engine::Instantiate(prefab, record.Position + offset, record.Rotation, parent);
  if (!placed) return nullptr;
  const engine::Vector3 own = placed->transform()->localScale();
  // Multiplies instead of overwriting: a template scaled (2, 1, 2) with record scale 1.5 ends at
  // (3, 1.5, 3).
  placed->transform()->SetLocalScale({own.x * record.Scale, own.y * record.Scale, own.z * record.Scale});
  return placed;
}

// A template without a BlobShadow is left as it is.
void FeaturePlacement::ApplyBlobShadow(engine::GameObject& placed, float shadowIntensity) {
  if (BlobShadow* blob = placed.GetComponentInChildren<BlobShadow>(true))
    blob->SetPerInstanceBlobShadowContribution(shadowIntensity);
}

}  // namespace Talvik::Features::HoleMap
