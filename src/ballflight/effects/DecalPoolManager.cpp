/*
 * Builds a ring of decal copies once and hands them out in turn. BuildPool fills the ring from the
 * template, and Spawn takes the slot at _idx, moves _idx on by one and starts the fade of the slot
 * it now points at, so that one is already on its way out when its turn comes. The Awake overrides
 * build the pool only on the singleton instance and switch the manager off when there is no
 * template.
 */
#include "src/ballflight/effects/DecalPoolManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"

namespace Talvik::Features::Effects {

namespace {
constexpr const char* kPrefix = "[Divot_Decal_Pool_Manager] ";
bool IsShadow(const engine::Renderer& r) { return r.gameObject()->name().find("Shadow") != std::string::npos; }
}  // namespace

// An LODGroup, if there is one, decides alone: only renderers listed in its levels count, and one
// listed in two levels appears twice. Otherwise all child renderers are taken, inactive ones
// included. Shadow renderers are left out so that surface materials are not put on them.
std::vector<engine::Ref<engine::Renderer>> CollectRenderers(engine::GameObject& go) {
  std::vector<engine::Ref<engine::Renderer>> out;
  out.reserve(16);
  if (auto* lod = go.GetComponentInChildren<engine::LODGroup>(true)) {
    for (const auto& level : lod->GetLODs())
      for (const auto& r : level.renderers)
        if (auto* rr = r.get(); rr && !IsShadow(*rr)) out.emplace_back(rr);
    return out;
  }
  for (auto* r : go.GetComponentsInChildren<engine::Renderer>(true))
    if (!IsShadow(*r)) out.emplace_back(r);
  return out;
}

bool DecalPoolManager::BuildPool(engine::Transform* parent) {
  if (!decalPrefab) {
    engine::Log::Error(std::string(kPrefix) + "Decal prefab is not assigned.");
    return false;
  }
  _pool.clear();
  for (int i = 0; i < poolSize; ++i) {
    DecalEntry entry;
    if (engine::GameObject* copy = engine::Instantiate(decalPrefab, parent)) {
      copy->SetActive(false);
      entry.go = copy;
      entry.renderers = CollectRenderers(*copy);
      entry.fade = copy->GetComponent<PoolDecalFadeout>();
    }
    // A failed copy still takes a slot; Spawn warns and returns null when its turn comes.
    _pool.push_back(std::move(entry));
  }
  if (debugLogs) engine::Log::Info(std::string(kPrefix) + "Initialized " + std::to_string(poolSize) + " pooled decals.");
  return true;
}

std::shared_ptr<engine::Material> DecalPoolManager::SurfaceMaterial(float surfaceType) const {
  if (!grassMat && !wildsMat && !bunkerMat) return nullptr;
  float r = std::nearbyint(surfaceType);  // halves to even in the default rounding mode
  // NaN and positive infinity become 0 before the cast, which could not represent them. Otherwise
  // 1.5 rounds to 2, 0.5 rounds to 0, and 7 is clamped to 2.
  int type = std::isnan(r) || r == INFINITY ? 0 : static_cast<int>(std::clamp(r, 0.0f, 2.0f));
  // Each row starts with the wanted material and goes on with its substitutes: type 2 without
  // bunkerMat gives grassMat, then wildsMat.
  const std::shared_ptr<engine::Material>* order[3][3] = {
      {&grassMat, &wildsMat, &bunkerMat}, {&wildsMat, &grassMat, &bunkerMat}, {&bunkerMat, &grassMat, &wildsMat}};
  for (auto* m : order[type])
    if (*m) return *m;
  return nullptr;
}

void DecalPoolManager::Evict(int index) {
  if (index < 0 || index >= static_cast<int>(_pool.size())) return;
  DecalEntry& entry = _pool[static_cast<std::size_t>(index)];
  engine::GameObject* go = entry.go.get();
  if (!go || !go->activeSelf()) return;
  auto* fade = entry.fade.get();
  if (!fade) {
    go->SetActive(false);
    return;
  }
  // The callback holds a Ref and not the raw pointer, because it runs later and has to check again
  // that the object is still there.
  engine::Ref<engine::GameObject> target = entry.go;
  fade->OnFinished = [target](PoolDecalFadeout*) {
    if (auto* g = target.get()) g->SetActive(false);
  };
  fade->StartFade();
}

engine::GameObject* DecalPoolManager::Spawn(float surfaceType, const std::string& surfaceName,
                                            const engine::Vector3& pos, const engine::Quaternion& rot,
                                            const SetMPB& setMPB) {
  if (_pool.empty()) return nullptr;
  int s = _idx;
  _idx = (s + 1) % static_cast<int>(_pool.size());
  // With 15 slots, filling slot 14 wraps _idx to 0 and fades slot 0. In a pool of one, this hits
  // the very slot being filled, so it must come before the CancelFade and SetActive(true) below.
  Evict(_idx);
  DecalEntry& entry = _pool[static_cast<std::size_t>(s)];
  engine::GameObject* go = entry.go.get();
  if (!go) {
    engine::Log::Warning(std::string(kPrefix) + "Null entry or GO in pool.");
    return nullptr;
  }
  // A fade still running on this slot would hide the fresh decal when it ends.
  if (auto* fade = entry.fade.get()) fade->CancelFade();
  entry.SetSharedMaterial(SurfaceMaterial(surfaceType));
  go->transform()->SetPositionAndRotation(pos, rot);
  go->SetActive(true);
  entry.ApplyMPB(setMPB);
  if (debugLogs)
    engine::Log::Info(std::string(kPrefix) + "Spawned decal #" + std::to_string(s) + " (" + surfaceName + ")");
  return go;
}

void DecalPoolManager::Despawn(engine::GameObject* obj) {
  if (obj) obj->SetActive(false);
}

void DecalPoolManager::FinalizeSpawn(engine::GameObject* obj, engine::Renderer* rend, const engine::Vector3& pos,
                                     const engine::Quaternion& rot, const SetMPB& setMPB) {
  if (!obj) return;
  obj->transform()->SetPositionAndRotation(pos, rot);
  obj->SetActive(true);
  if (!rend) return;
  engine::MaterialPropertyBlock block;
  rend->GetPropertyBlock(block);
  // With a setter, values it does not touch keep what the renderer had; without one, the block is
  // emptied and earlier overrides go.
  if (setMPB) setMPB(block);
  else block.Clear();
  rend->SetPropertyBlock(block);
}

void DivotDecalPoolManager::Awake() {
  Singleton::Awake();
  if (Instance() != this) return;
  if (!BuildPool(transform())) SetEnabled(false);
}

void PitchDecalPoolManager::Awake() {
  Singleton::Awake();
  if (Instance() != this) return;
  if (!BuildPool(transform())) SetEnabled(false);
}

}  // namespace Talvik::Features::Effects
