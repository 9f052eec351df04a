/*
 * Declares a pool of turf clumps whose look is swapped at each spawn, so a clump is not tied to
 * one shape. Awake has to fill the pool first, as SpawnDivot returns null while it is empty. A
 * clump becomes available again by going inactive, with no separate list of free entries.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/effects/DecalEntry.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Features::Effects {

class DivotProjectile;
class PoolSink;

// One slot of the pool; its references stay empty if the base prefab could not be copied.
struct DivotEntry {
  engine::Ref<engine::GameObject> go;
  engine::Ref<DivotProjectile> projectile;
  engine::Ref<PoolSink> sink;
  std::vector<engine::Ref<engine::Renderer>> renderers;
};

// A fixed pool of turf clumps that take one of several shapes when thrown.
class Divot_Clumps_Pool_Manager final : public Shared::Singleton<Divot_Clumps_Pool_Manager> {
  TALVIK_TYPE("Talvik.Features.Effects.Divot_Clumps_Pool_Manager")
 public:
  // Scene data.
  engine::PrefabRef basePrefab;
  std::vector<engine::PrefabRef> clumpShapes;
  int poolSize = 15;
  std::shared_ptr<engine::Material> grassMat, wildsMat, bunkerMat;
  // Awake copies this and the next three values into the clumps, so later changes do not reach
  // them. With 0.5 and 25, a clump freezes half a second after launch and starts sinking at 25.5
  // seconds.
  float projectileSettleDelay = 0.5f;
  float projectileFadeDelay = 25.0f;
  float sinkDuration = 2.0f;
  float sinkDistance = 0.3f;
  bool debugLogs = false;

  DivotProjectile* SpawnDivot(int shapeIndex, float surfaceType, const std::string& surfaceName,
                              const engine::Vector3& pos, engine::Transform* dir, const engine::Quaternion& rot,
                              const engine::Vector2& power, const SetMPB& setMPB);
  void Despawn(engine::GameObject* obj);
  std::shared_ptr<engine::Material> ClumpMaterial(float surfaceType) const;

  const std::vector<DivotEntry>& pool() const { return _pool; }
  static int SeedCounter() { return _seedCounter; }
  // The next launch then uses seed 1 again, so the seeded throws repeat from the start.
  static void ResetSeedCounter() { _seedCounter = 0; }

 protected:
  void Awake() override;

 private:
  int FindEntry();
  void ReplaceVisual(DivotEntry& entry, engine::GameObject* shape);
  std::vector<DivotEntry> _pool;
  std::vector<engine::Ref<engine::GameObject>> _shapes;  // one hidden copy of each shape to copy from
  // Where the next search for a free clump begins.
  int _idx = 0;
  engine::MaterialPropertyBlock _mpb;
  static inline int _seedCounter = 0;
};

}  // namespace Talvik::Features::Effects
