/*
 * Keeps a set of clump bodies and dresses one up in the requested shape for each divot thrown.
 * Awake makes a hidden copy of each shape and the clumps themselves, adding body, sink and
 * projectile where the prefab lacks them. SpawnDivot picks an entry, copies meshes and materials
 * from the hidden shape, lays the surface material and property block over them and launches the
 * projectile. The projectile or its sink later switches the clump off, and that is what marks it
 * as free for FindEntry.
 */
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "src/ballflight/effects/DivotProjectile.h"
#include "src/ballflight/effects/PoolSink.h"

namespace Talvik::Features::Effects {

namespace {
constexpr const char* kPrefix = "[Divot_Clumps_Pool_Manager] ";
}

void Divot_Clumps_Pool_Manager::Awake() {
  Singleton::Awake();
  if (Instance() != this) return;
  if (clumpShapes.empty()) {
    engine::Log::Error(std::string(kPrefix) + "No clump shapes assigned.");
    SetEnabled(false);
    return;
  }
  engine::GameObject* holder = engine::GameObject::Create("Clump shapes", transform());
  // The inactive holder keeps the shape copies out of sight; they serve only as a source of meshes
  // and materials.
  holder->SetActive(false);
  // A null shape still adds an empty reference, so _shapes and clumpShapes share the same indexes.
  for (const auto& shape : clumpShapes) _shapes.emplace_back(shape ? engine::Instantiate(shape, holder->transform()) : nullptr);
  for (int i = 0; i < poolSize; ++i) {
    DivotEntry entry;
    if (engine::GameObject* go = basePrefab ? engine::Instantiate(basePrefab, transform()) : nullptr) {
      go->SetActive(false);
      auto* body = go->GetComponent<engine::Rigidbody>();
      if (!body) body = go->AddComponent<engine::Rigidbody>();
      body->SetUseGravity(true);
      body->SetIsKinematic(true);
      body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
      body->SetSleepThreshold(0.05f);
      // Body and sink are added before the projectile, because DivotProjectile::Awake looks for
      // both on its own object.
      auto* sink = go->GetComponent<PoolSink>();
      if (!sink) sink = go->AddComponent<PoolSink>();
      sink->Configure(sinkDuration, sinkDistance);
      auto* projectile = go->GetComponent<DivotProjectile>();
      if (!projectile) projectile = go->AddComponent<DivotProjectile>();
      projectile->Configure(projectileSettleDelay, projectileFadeDelay);
      entry.go = go;
      entry.projectile = projectile;
      entry.sink = sink;
      entry.renderers = CollectRenderers(*go);
    }
    // Pushed even when no copy was made; the loop at the end reports such entries.
    _pool.push_back(std::move(entry));
  }
  if (debugLogs) engine::Log::Info(std::string(kPrefix) + "Initialized " + std::to_string(_pool.size()) + " pooled divots.");
  for (std::size_t i = 0; i < _pool.size(); ++i)
    if (!_pool[i].go) engine::Log::Error(std::string(kPrefix) + "Pool entry " + std::to_string(i) + " is empty or has no GameObject.");
}

// Searches from _idx for the first inactive clump and moves _idx past it. With four entries, _idx
// at 3 and entries 3 and 0 showing, it tries 3, 0 and 1, returns 1 and leaves _idx at 2. The pool
// must not be empty, since the index is taken modulo its size.
int Divot_Clumps_Pool_Manager::FindEntry() {
  const int n = static_cast<int>(_pool.size());
  for (int i = 0; i < n; ++i) {
    int k = (_idx + i) % n;
    auto* go = _pool[static_cast<std::size_t>(k)].go.get();
    if (go && !go->activeSelf()) {
      _idx = (k + 1) % n;
      return k;
    }
  }
  // No clump is free, so the one at _idx is taken over, and repeated calls go round the ring. It
  // can be an empty entry, which SpawnDivot checks for.
  int k = _idx;
  _idx = (_idx + 1) % n;
  return k;
}

std::shared_ptr<engine::Material> Divot_Clumps_Pool_Manager::ClumpMaterial(float surfaceType) const {
  if (!grassMat && !wildsMat) return nullptr;
  float r = std::nearbyint(surfaceType);
  // Rounded values up to 0 and positive infinity count as grass, and the rest, NaN included, as
  // wilds: 0.5 rounds to 0 and gives grass, while 0.6 and 2 give wilds.
  bool grass = !std::isnan(r) && (r <= 0.0f || r == INFINITY);
  if (grass) return grassMat ? grassMat : wildsMat;
  return wildsMat ? wildsMat : grassMat;
}

void Divot_Clumps_Pool_Manager::ReplaceVisual(DivotEntry& entry, engine::GameObject* shape) {
  engine::GameObject* go = entry.go.get();
  if (!go || !shape) return;
  auto* to = go->GetComponentInChildren<engine::LODGroup>(true);
  auto* from = shape->GetComponentInChildren<engine::LODGroup>(true);
  if (!to || !from) return;
  const auto& toLods = to->GetLODs();
  const auto& fromLods = from->GetLODs();
  // Levels and renderers are paired by position, as far as both sides have them. If the clump has
  // three levels and the shape two, levels 0 and 1 are replaced and level 2 keeps its look.
  for (std::size_t l = 0; l < std::min(toLods.size(), fromLods.size()); ++l) {
    const auto& dst = toLods[l].renderers;
    const auto& src = fromLods[l].renderers;
    for (std::size_t r = 0; r < std::min(dst.size(), src.size()); ++r) {
      engine::Renderer* d = dst[r].get();
      engine::Renderer* s = src[r].get();
      // The clump's shadow renderer keeps its own mesh and material.
      if (!d || !s || d->gameObject()->name().find("Shadow") != std::string::npos) continue;
      auto* df = d->GetComponent<engine::MeshFilter>();
      auto* sf = s->GetComponent<engine::MeshFilter>();
      if (df && sf) df->SetSharedMesh(sf->sharedMesh());
      d->SetSharedMaterials(s->sharedMaterials());
    }
  }
  // The bounds depend on the meshes just swapped in.
  to->RecalculateBounds();
  entry.renderers = CollectRenderers(*go);
}

DivotProjectile* Divot_Clumps_Pool_Manager::SpawnDivot(int shapeIndex, float surfaceType, const std::string& surfaceName,
                                                       const engine::Vector3& pos, engine::Transform* dir,
                                                       const engine::Quaternion& rot, const engine::Vector2& power,
                                                       const SetMPB& setMPB) {
  if (_pool.empty()) return nullptr;
  DivotEntry& entry = _pool[static_cast<std::size_t>(FindEntry())];
  const int k = static_cast<int>(&entry - _pool.data());
  engine::GameObject* go = entry.go.get();
  if (!go) {
    engine::Log::Warning(std::string(kPrefix) + "No available divot entry!");
    return nullptr;
  }
  // An entry still in use is relaunched as it is: a sink left running would drag the fresh
  // clump under its old spot and hide it.
  if (go->activeSelf())
    if (auto* sink = entry.sink.get()) sink->CancelSink();
  if (clumpShapes.empty()) {
    engine::Log::Error(std::string(kPrefix) + "No clump shapes assigned.");
    return nullptr;
  }
  // With three shapes, -1 becomes 0 and 7 becomes 2. The empty check above has to come first, as
  // std::clamp needs an upper bound no lower than 0 here.
  int shape = std::clamp(shapeIndex, 0, static_cast<int>(clumpShapes.size()) - 1);
  engine::GameObject* shapeCopy = shape < static_cast<int>(_shapes.size()) ? _shapes[static_cast<std::size_t>(shape)].get() : nullptr;
  ReplaceVisual(entry, shapeCopy);
  // This must follow ReplaceVisual, which would overwrite it with the shape's own materials.
  // Without a surface material those stay.
  if (auto mat = ClumpMaterial(surfaceType))
    for (auto& r : entry.renderers)
      if (auto* rr = r.get()) rr->SetSharedMaterial(mat);
  for (auto& r : entry.renderers) {
    auto* rr = r.get();
    if (!rr) continue;
    _mpb.Clear();
    // One block serves all renderers, so it is cleared and then loaded with this renderer's
    // values; whatever the setter leaves alone carries over.
    rr->GetPropertyBlock(_mpb);
    if (setMPB) setMPB(_mpb);
    rr->SetPropertyBlock(_mpb);
  }
  auto* projectile = entry.projectile.get();
  if (projectile) projectile->ResetForReuse();
  go->transform()->SetPositionAndRotation(pos, rot);
  go->SetActive(true);
  // Raised before use, so the first launch after a reset has seed 1. It counts even when the entry
  // has no projectile.
  ++_seedCounter;
  if (projectile) projectile->Launch(pos, dir, rot, power, _seedCounter);
  if (debugLogs)
    engine::Log::Info(std::string(kPrefix) + "Spawned divot #" + std::to_string(k) + " (" + surfaceName + ") shape " +
                      (shapeCopy ? clumpShapes[static_cast<std::size_t>(shape)]->name() : std::string("none")));
  return projectile;
}

// Switching the object off is enough to free it, since FindEntry looks only at the active state.
void Divot_Clumps_Pool_Manager::Despawn(engine::GameObject* obj) {
  if (obj) obj->SetActive(false);
}

}  // namespace Talvik::Features::Effects
