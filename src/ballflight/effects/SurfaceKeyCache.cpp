/*
 * Turns a collider into the name of its material and remembers the answer by instance ID in one
 * map shared by all callers. Get reuses an entry only while it still refers to the same collider,
 * and otherwise calls Resolve and overwrites it.
 */
#include "src/ballflight/effects/SurfaceKeyCache.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Talvik::Features::Effects {

std::unordered_map<int, SurfaceKeyCache::Entry>& SurfaceKeyCache::Cache() {
  static std::unordered_map<int, Entry> cache;
  return cache;
}

std::string SurfaceKeyCache::Resolve(engine::Collider& collider) {
  auto* renderer = collider.GetComponent<engine::Renderer>();
  if (!renderer) renderer = collider.GetComponentInParent<engine::Renderer>();
  if (!renderer || !renderer->sharedMaterial()) return "NoMaterial";
  std::string name = renderer->sharedMaterial()->name();
  // "Turf (Instance)" becomes "Turf", so instances of one material share a key.
  if (auto cut = name.find(" ("); cut != std::string::npos) name.resize(cut);
  return name;
}

std::string SurfaceKeyCache::Get(engine::Collider* collider) {
  if (!collider) return "NoCollider";
  auto& cache = Cache();
  auto it = cache.find(collider->GetInstanceID());
  if (it != cache.end() && it->second.collider.get() == collider) return it->second.key;
  std::string key = Resolve(*collider);
  // "NoMaterial" is stored too, so a material assigned later is not noticed.
  cache[collider->GetInstanceID()] = Entry{engine::Ref<engine::Collider>(collider), key};
  return key;
}

}  // namespace Talvik::Features::Effects
