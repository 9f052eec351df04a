#pragma once

#include <cstdint>
#include <exception>

// Internal to engine/core: the lifecycle transitions shared by objects, scenes and templates.

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Scene;

namespace detail {

// Whether the scene manager still holds this scene.
bool IsHeldScene(const Scene* scene);

// The counter behind Transform::WorldVersion and GameObject::StateVersion.
std::uint64_t NextStateVersion();

struct Lifecycle {
  // Live: placed in a loaded scene and not part of a template still being built.
  static bool IsLive(const GameObject& object);
  // Awake/OnEnable for the object and its active children (object must be live and active).
  static void Activate(GameObject& object);
  // OnDisable for every enabled behaviour of the object and its children.
  static void Deactivate(GameObject& object);
  static void AwakeComponent(Component& component);
  static void EnableBehaviour(Behaviour& behaviour);
  static void DisableBehaviour(Behaviour& behaviour);
  // OnDisable/OnDestroy, handles cleared, then freed. Deferred: left in its parent's or scene's
  // list (dead, skipped by lookups) until CompactDestroyed removes the whole batch at once.
  static void DestroyObject(GameObject& object, bool deferRemoval = false);
  static void CompactDestroyed();
  static void DestroyComponent(Component& component);
  // Runs a hook; an escaping error is logged and the engine goes on.
  template <class F>
  static void Guard(F&& f);
  // The same for a component's hook: the line names the hook, the component type and the object
  // ("boom (in Update of Talvik.Shared.X on 'Display')"), unless the hook freed objects meanwhile.
  template <class F>
  static void GuardHook(const Component& component, const char* hook, F&& f);
  static void LogEscaped(const char* what);
  static void LogEscapedFrom(const char* what, const Component& component, const char* hook,
                             std::uint64_t freedBefore);
  // Counts objects freed, so a handler can tell whether a pointer it holds may be stale.
  static std::uint64_t FreedCount();

 private:
  static void CallOnDestroyRecursive(GameObject& object);
  static void MarkDeadRecursive(GameObject& object);
};

template <class F>
void Lifecycle::Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogEscaped(e.what());
  } catch (...) {
    LogEscaped("Unknown exception");
  }
}

template <class F>
void Lifecycle::GuardHook(const Component& component, const char* hook, F&& f) {
  std::uint64_t freedBefore = FreedCount();
  try {
    f();
  } catch (const std::exception& e) {
    LogEscapedFrom(e.what(), component, hook, freedBefore);
  } catch (...) {
    LogEscapedFrom("Unknown exception", component, hook, freedBefore);
  }
}

}  // namespace detail
}  // namespace engine
