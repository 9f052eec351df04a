#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/effects/DecalEntry.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::Effects {

// The shared design of the divot and pitch-mark rings: slots made up front and reused in turn;
// placing a decal starts the fade of the slot that will be reused next.
class DecalPoolManager {
 public:
  engine::PrefabRef decalPrefab;
  int poolSize = 15;
  std::shared_ptr<engine::Material> grassMat, wildsMat, bunkerMat;
  bool debugLogs = false;

  engine::GameObject* Spawn(float surfaceType, const std::string& surfaceName, const engine::Vector3& pos,
                            const engine::Quaternion& rot, const SetMPB& setMPB);
  void Despawn(engine::GameObject* obj);
  void FinalizeSpawn(engine::GameObject* obj, engine::Renderer* rend, const engine::Vector3& pos,
                     const engine::Quaternion& rot, const SetMPB& setMPB);
  std::shared_ptr<engine::Material> SurfaceMaterial(float surfaceType) const;

  const std::vector<DecalEntry>& pool() const { return _pool; }
  int idx() const { return _idx; }

 protected:
  // False when there is no template (the caller disables itself).
  bool BuildPool(engine::Transform* parent);

 private:
  void Evict(int index);
  std::vector<DecalEntry> _pool;
  int _idx = 0;
};

class DivotDecalPoolManager final : public Shared::Singleton<DivotDecalPoolManager>, public DecalPoolManager {
  TALVIK_TYPE("Talvik.Features.Effects.DivotDecalPoolManager")
 protected:
  void Awake() override;
};

class PitchDecalPoolManager final : public Shared::Singleton<PitchDecalPoolManager>, public DecalPoolManager {
  TALVIK_TYPE("Talvik.Features.Effects.PitchDecalPoolManager")
 protected:
  void Awake() override;
};

}  // namespace Talvik::Features::Effects
