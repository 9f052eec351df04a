/*
 * Holds the shared list of raycasters and the selected object, and merges the hits of all
 * raycasters into one list, topmost first. Raycasters are kept as plain pointers without
 * ownership, so each has to be removed before it is destroyed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
std::vector<IRaycaster*>& Raycasters() {
  static std::vector<IRaycaster*> raycasters;
  return raycasters;
}
Ref<GameObject>& Selected() {
  static Ref<GameObject> selected;
  return selected;
}
}  // namespace

GameObject* EventSystem::currentSelectedGameObject() { return Selected().get(); }

void EventSystem::SetSelectedGameObject(GameObject* selected) { Selected().Reset(selected); }

void EventSystem::AddRaycaster(IRaycaster* raycaster) {
  auto& r = Raycasters();
  // Null and repeated registrations are ignored; a duplicate entry would report every hit twice.
  if (raycaster && std::find(r.begin(), r.end(), raycaster) == r.end()) r.push_back(raycaster);
}

void EventSystem::RemoveRaycaster(IRaycaster* raycaster) {
  auto& r = Raycasters();
  r.erase(std::remove(r.begin(), r.end(), raycaster), r.end());
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  // Only hits added by this call are sorted; entries the caller already had stay in front.
  const std::size_t first = results.size();
  const auto raycasters = Raycasters();  // a raycaster may unregister while casting
  for (IRaycaster* r : raycasters) r->Raycast(eventData, results);
  // Stable, so hits equal on all three keys keep the order in which they were reported.
  std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) {
                     if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                     if (a.depth != b.depth) return a.depth > b.depth;
                     return a.distance < b.distance;
                   });
}

}  // namespace engine
