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
  Guard([&] { component.Awake(); });
}

void Lifecycle::EnableBehaviour(Behaviour& behaviour) {
  if (behaviour._onEnableCalled) return;
  behaviour._onEnableCalled = true;
  Runtime::RegisterEnabled(&behaviour);
  behaviour.EnterRegistries();
  if (GameObject* go = behaviour.gameObject()) go->BumpState();
  Guard([&] { behaviour.OnEnable(); });
}

void Lifecycle::DisableBehaviour(Behaviour& behaviour) {
  if (!behaviour._onEnableCalled) return;
  behaviour._onEnableCalled = false;
  Runtime::UnregisterEnabled(&behaviour);
  behaviour.LeaveRegistries();
  if (GameObject* go = behaviour.gameObject()) go->BumpState();
  RoutineScheduler::StopAll(&behaviour);
  Guard([&] { behaviour.OnDisable(); });
}

void Lifecycle::Activate(GameObject& object) {
  Ref<GameObject> self(&object);
  for (const Ref<Component>& ref : Snapshot(object._components)) {
    if (!self || !object.activeInHierarchy() || !IsLive(object)) return;
    Component* component = ref.get();
    if (!component || component->_destroyed) continue;
    AwakeComponent(*component);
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
    if (child && child->_activeSelf && child->_parent == &object) Activate(*child);
  }
}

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

void Lifecycle::CallOnDestroyRecursive(GameObject& object) {
  for (const Ref<Component>& ref : Snapshot(object._components)) {
    Component* component = ref.get();
    if (component && component->_awake && !component->_destroyed) {
      component->_destroyed = true;
      Guard([&] { component->OnDestroy(); });
    }
  }
  for (const Ref<GameObject>& child : Snapshot(object._children))
    if (child) CallOnDestroyRecursive(*child);
}

void Lifecycle::DestroyObject(GameObject& object) {
  if (object._destroying || !object.IsAlive()) return;
  object._destroying = true;
  if (IsLive(object) && object.activeInHierarchy()) Deactivate(object);
  CallOnDestroyRecursive(object);
  MarkDeadRecursive(object);

  // Take it from its owner; freeing it frees its children and components.
  std::unique_ptr<GameObject> owned;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  };
  if (object._parent)
    take(object._parent->_children);
  else if (object._scene)
    take(object._scene->_roots);
}

void Lifecycle::DestroyComponent(Component& component) {
  if (component._destroyed) return;
  GameObject* go = component.gameObject();
  if (Behaviour* behaviour = component.AsBehaviour()) DisableBehaviour(*behaviour);
  component.LeaveRegistries();
  component._destroyed = true;
  if (component._awake) Guard([&] { component.OnDestroy(); });
  if (!go) return;
  auto& list = go->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    go->ForgetLookups();
  }
}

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
