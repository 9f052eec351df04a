/*
 * Takes objects and components through waking, enabling, disabling and destruction, and runs their
 * hooks so that one that throws is logged and the rest go on. Each step sets its flag before its
 * hook runs, so a hook that asks for the same step again returns at once. Because hooks may
 * destroy or move objects, the walks that call them use snapshots of Refs and check each one
 * before use. DestroyObject either frees an object itself or queues its owner for
 * CompactDestroyed.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine::detail {
namespace {

// Raw pointers checked against their life tokens: hooks may destroy or move objects.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
  std::vector<Ref<T>> out;
  out.reserve(items.size());
  for (const auto& item : items) out.emplace_back(item.get());
  return out;
}

}  // namespace

void Lifecycle::LogEscaped(const char* what) { Log::Error(what); }

void Lifecycle::LogEscapedFrom(const char* what, const Component& component, const char* hook,
                               std::uint64_t freedBefore) {
  if (FreedCount() != freedBefore) {
    // The hook destroyed objects at once: the component may be one of them, so it is not read.
    Log::Error(std::string(what) + " (in " + hook + ")");
    return;
  }
  Log::Error(std::string(what) + " (in " + hook + " of " + std::string(component.QualifiedTypeName()) + " on '" +
             component.name() + "')");
}

std::uint64_t Lifecycle::FreedCount() { return Object::FreedCount(); }

// One object under construction anywhere up the chain makes everything below it not live. The
// scene is read from the root, the only object that holds it.
bool Lifecycle::IsLive(const GameObject& object) {
  const GameObject* go = &object;
  while (true) {
    if (go->_building) return false;
    if (!go->_parent) break;
    go = go->_parent;
  }
  return go->_scene && go->_scene->isLoaded();
}

void Lifecycle::AwakeComponent(Component& component) {
  if (component._awake) return;
  component._awake = true;
  GuardHook(component, "Awake", [&] { component.Awake(); });
}

// The _onEnableCalled flag, not the enabled setting, pairs the hooks, so OnDisable runs only after
// OnEnable was called. Registration comes first, so the behaviour is already listed while its
// OnEnable runs.
void Lifecycle::EnableBehaviour(Behaviour& behaviour) {
  if (behaviour._onEnableCalled) return;
  behaviour._onEnableCalled = true;
  Runtime::RegisterEnabled(&behaviour);
  behaviour.EnterRegistries();
  if (GameObject* go = behaviour.gameObject()) go->BumpState();
  GuardHook(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Lifecycle::DisableBehaviour(Behaviour& behaviour) {
  if (!behaviour._onEnableCalled) return;
  behaviour._onEnableCalled = false;
  Runtime::UnregisterEnabled(&behaviour);
  behaviour.LeaveRegistries();
  if (GameObject* go = behaviour.gameObject()) go->BumpState();
  // Routines are stopped before the hook, so none of those started earlier is still scheduled when
  // OnDisable runs.
  RoutineScheduler::StopAll(&behaviour);
  GuardHook(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

// Each component is woken and enabled before the next one wakes, so an Awake can't count on later
// components being ready. Children follow once the object's own components are done.
void Lifecycle::Activate(GameObject& object) {
  Ref<GameObject> self(&object);
  for (const Ref<Component>& ref : Snapshot(object._components)) {
    if (!self || !object.activeInHierarchy() || !IsLive(object)) return;
    Component* component = ref.get();
    if (!component || component->_destroyed) continue;
    AwakeComponent(*component);
    // Awake may have destroyed the object, switched it off or removed this component, so each is
    // checked before going on to enable.
    if (!self || !object.activeInHierarchy()) return;
    if (!ref) continue;
    if (Behaviour* behaviour = component->AsBehaviour()) {
      if (behaviour->_enabled) EnableBehaviour(*behaviour);
    } else {
      component->EnterRegistries();
    }
  }
  for (const Ref<GameObject>& child : Snapshot(object._children)) {
    if (!self || !object.activeInHierarchy()) return;
    // A child that a hook has moved to another parent is left alone here.
    if (child && child->_activeSelf && child->_parent == &object) Activate(*child);
  }
}

// Children are visited whatever their own active flag says; DisableBehaviour ignores behaviours
// that aren't enabled at the time.
void Lifecycle::Deactivate(GameObject& object) {
  Ref<GameObject> self(&object);
  for (const Ref<Component>& ref : Snapshot(object._components)) {
    if (!self) return;
    Component* component = ref.get();
    if (!component) continue;
    if (Behaviour* behaviour = component->AsBehaviour())
      DisableBehaviour(*behaviour);
    else
      component->LeaveRegistries();
  }
  for (const Ref<GameObject>& child : Snapshot(object._children)) {
    if (!self) return;
    if (child && child->_parent == &object) Deactivate(*child);
  }
}

// OnDestroy goes only to components that were awake, so one that never woke gets no hook. An
// object's own components come before its children.
void Lifecycle::CallOnDestroyRecursive(GameObject& object) {
  for (const Ref<Component>& ref : Snapshot(object._components)) {
    Component* component = ref.get();
    if (component && component->_awake && !component->_destroyed) {
      component->_destroyed = true;
      GuardHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
  }
  for (const Ref<GameObject>& child : Snapshot(object._children))
    if (child) CallOnDestroyRecursive(*child);
}

namespace {
// Parents are held as Refs because they may be freed before the batch ends. Scenes are raw
// pointers, so CompactDestroyed asks IsHeldScene before touching one.
struct PendingRemoval {
  std::vector<Ref<GameObject>> parents;
  std::vector<Scene*> scenes;
};
PendingRemoval& Pending() {
  static PendingRemoval pending;
  return pending;
}
}  // namespace

void Lifecycle::DestroyObject(GameObject& object, bool deferRemoval) {
  if (object._destroying || !object.IsAlive()) return;
  object._destroying = true;
  if (IsLive(object) && object.activeInHierarchy()) Deactivate(object);
  // Hooks run while handles still resolve; only then does MarkDeadRecursive cut them, before any
  // memory is freed.
  CallOnDestroyRecursive(object);
  MarkDeadRecursive(object);
  // Its poses are gone too: a reader that kept the state version looks again.
  NextStateVersion();

  if (deferRemoval) {
    object._removalPending = true;
    if (object._parent)
      Pending().parents.emplace_back(object._parent);
    else if (object._scene)
      Pending().scenes.push_back(object._scene);
    return;
  }
  // Take it from its owner; freeing it frees its children and components. Searched from the
  // back: teardown destroys the last root first.
  std::unique_ptr<GameObject> owned;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    for (std::size_t i = list.size(); i-- > 0;) {
      if (list[i].get() != &object) continue;
      // The object leaves the list before its slot is erased and is freed when DestroyObject
      // returns, so its destructors run with the list already consistent.
      owned = std::move(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  };
  if (object._parent)
    take(object._parent->_children);
  else if (object._scene)
    take(object._scene->_roots);
}

void Lifecycle::CompactDestroyed() {
  auto& pending = Pending();
  if (pending.parents.empty() && pending.scenes.empty()) return;
  // Taking the lists into locals and emptying the shared ones means anything queued from here on
  // waits for the next call.
  auto parents = std::move(pending.parents);
  auto scenes = std::move(pending.scenes);
  pending.parents.clear();
  pending.scenes.clear();
  std::vector<std::unique_ptr<GameObject>> graveyard;
  auto compact = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    // Dead items are moved out first and their empty slots erased in one pass, so the survivors
    // keep their order: a, b (dead), c becomes a, c.
    for (auto& item : list)
      if (item && item->_removalPending) graveyard.push_back(std::move(item));
    std::erase_if(list, [](const auto& item) { return !item; });
  };
  // A parent destroyed in the same batch goes whole with its children.
  for (const auto& parent : parents)
    if (GameObject* p = parent.get()) compact(p->_children);
  // A scene is queued once for each root destroyed in it; sorting puts the repeats side by side
  // for unique to drop. A repeated parent is harmless, as its second pass finds nothing to move.
  std::sort(scenes.begin(), scenes.end());
  scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
  for (Scene* scene : scenes)
    if (IsHeldScene(scene)) compact(scene->_roots);
  graveyard.clear();  // freed after every list is consistent again
}

void Lifecycle::DestroyComponent(Component& component) {
  if (component._destroyed) return;
  GameObject* go = component.gameObject();
  if (Behaviour* behaviour = component.AsBehaviour()) DisableBehaviour(*behaviour);
  // For an enabled behaviour DisableBehaviour has already done this, so LeaveRegistries must bear
  // a second call.
  component.LeaveRegistries();
  component._destroyed = true;
  if (component._awake) GuardHook(component, "OnDestroy", [&] { component.OnDestroy(); });
  if (!go) return;
  auto& list = go->_components;
  // The position is looked up only after the hooks, which may have added or removed components.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    // Held until the block ends, so the component is freed after it has left the list and the
    // lookup cache.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    go->ForgetLookups();
  }
}

// Calls no hooks, so it walks the lists directly. Unregistering here also covers objects that
// DestroyObject didn't deactivate because they weren't live or active.
void Lifecycle::MarkDeadRecursive(GameObject& object) {
  for (const auto& component : object.Components()) {
    if (Behaviour* behaviour = component->AsBehaviour()) {
      Runtime::UnregisterEnabled(behaviour);
      RoutineScheduler::StopAll(behaviour);
    }
    component->LeaveRegistries();
    component->LifeToken()->alive = false;
  }
  for (const auto& child : object.Children()) MarkDeadRecursive(*child);
  object.LifeToken()->alive = false;
}

}  // namespace engine::detail
