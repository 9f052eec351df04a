/*
 * Holds process-wide lists of raw pointers, one list per kind of object, which Add and Remove edit
 * and the getters expose by reference. The lists own nothing, so an object must be removed before
 * it is destroyed. They take no lock, so they expect one thread at a time.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

namespace {

struct Lists {
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<LODGroup*> lodGroups;
};

Lists& State() {
  static Lists lists;
  return lists;
}

template <class T>
void AddTo(std::vector<T*>& list, T* item) {
  // An item already listed keeps its place, so adding it twice needs only one Remove.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  // Erasing shifts the later entries down and keeps their order, but it upsets a loop running over
  // the getter's vector at that moment.
  if (it != list.end()) list.erase(it);
}

}  // namespace

void RenderRegistry::Add(Renderer* r) { AddTo(State().renderers, r); }
void RenderRegistry::Remove(Renderer* r) { RemoveFrom(State().renderers, r); }
void RenderRegistry::Add(Camera* c) { AddTo(State().cameras, c); }
void RenderRegistry::Remove(Camera* c) { RemoveFrom(State().cameras, c); }
void RenderRegistry::Add(Light* l) { AddTo(State().lights, l); }
void RenderRegistry::Remove(Light* l) { RemoveFrom(State().lights, l); }
void RenderRegistry::Add(LODGroup* g) { AddTo(State().lodGroups, g); }
void RenderRegistry::Remove(LODGroup* g) { RemoveFrom(State().lodGroups, g); }
const std::vector<Renderer*>& RenderRegistry::renderers() { return State().renderers; }
const std::vector<Camera*>& RenderRegistry::cameras() { return State().cameras; }
const std::vector<Light*>& RenderRegistry::lights() { return State().lights; }
const std::vector<LODGroup*>& RenderRegistry::lodGroups() { return State().lodGroups; }

}  // namespace engine
