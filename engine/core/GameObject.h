#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {

class Component;
class Transform;
class Scene;
namespace detail {
struct Lifecycle;
}

// A scene object: name, tag, layer, active flag, a transform and its components.
// It owns its components and its children; its scene (or its parent) owns it.
// Main thread only: create, change and destroy objects there (checked in debug builds).
class GameObject final : public Object {
 public:
  // A new object at the root of the scene being built or, outside a build, of the active scene.
  static GameObject* Create(std::string name = "New Game Object");
  // A new object under the given parent (same scene as the parent).
  static GameObject* Create(std::string name, Transform* parent);
  ~GameObject() override;

  Transform* transform() const { return _transform; }
  Scene* scene() const;

  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  // Changes (from the transforms' shared counter) whenever the layer, the active state in the
  // hierarchy or a component's enabled state changes: devices compare it with the value they
  // last saw, as they do a transform's WorldVersion.
  std::uint64_t StateVersion() const { return _stateVersion; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Adds a component. On a live, active object its Awake and OnEnable run before this returns;
  // inside a template or scene build they run when the build is activated. A type derived from
  // Transform takes the transform's place (local pose kept); none when it already has one.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component*>(component.get())->_typeKey = detail::TypeKey<T>();
    return static_cast<T*>(AttachComponent(std::move(component)));
  }

  // Destroys the component at once (OnDisable, OnDestroy); false for none or the transform.
  bool RemoveComponent(Component* component);
  template <class T>
  bool RemoveComponent() {
    return RemoveComponent(GetComponent<T>());
  }

  // First component (in component order) that is a T; T may be an interface. The transform
  // and final types need no cast; other answers are remembered until the components change.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return _transform;
    } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
      const void* key = detail::TypeKey<T>();
      for (const auto& c : _components)
        if (c->_typeKey == key) return static_cast<T*>(c.get());
      return nullptr;
    } else {
      const void* key = detail::TypeKey<T>();
      for (const auto& entry : _lookupCache)
        if (entry.key == key) return static_cast<T*>(entry.found);
      T* found = nullptr;
      for (const auto& c : _components)
        if ((found = dynamic_cast<T*>(c.get()))) break;
      Remember(key, found);
      return found;
    }
  }
  // First component whose runtime type is exactly T (a subtype does not match).
  template <class T>
  T* GetComponentExact() const {
    const void* key = detail::TypeKey<T>();
    for (const auto& c : _components)
      if (c->_typeKey == key) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Self first, then children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->_parent)
      if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
  GameObject* Parent() const { return _parent; }

  // Active objects only; "a/b" paths search from the roots.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Calls visit(go) over the loaded scenes' objects (active ones unless asked) until it returns false.
  static void VisitLoaded(bool includeInactive, const std::function<bool(const GameObject&)>& visit);

  // The direct child with this name, or a descendant by "a/b" path.
  GameObject* FindChild(std::string_view nameOrPath) const;

  // Calls visit(go) depth-first (self first) until it returns false.
  template <class F>
  bool VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return true;
    if (!visit(*this)) return false;
    for (const auto& child : _children) {
      if (!includeInactive && !child->_activeSelf) continue;
      if (!child->VisitHierarchy(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Object;
  friend struct detail::Lifecycle;
  friend class Resources;
  struct PrivateTag {};

 public:
  GameObject(PrivateTag, std::string name);

 private:
  Component* AttachComponent(std::unique_ptr<Component> component);
  Component* ReplaceTransform(std::unique_ptr<Component> component);
  void Remember(const void* key, void* found) const;
  void ForgetLookups() const { _lookupCache = {}; }
  void BumpState();
  void BumpStateRecursively();

  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
  };
  mutable std::array<Lookup, 4> _lookupCache{};
  mutable std::uint8_t _lookupNext = 0;
  std::uint64_t _stateVersion = 0;

  std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
  std::vector<std::unique_ptr<GameObject>> _children;   // in sibling order
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;         // only roots hold their scene; children ask their root
  Transform* _transform = nullptr;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _building = false;          // a template being built: no lifecycle until activated
  bool _destroyQueued = false;
  bool _destroying = false;
  bool _removalPending = false;  // destroyed; its list drops it at the end of the destroy batch
};

}  // namespace engine

// Component lookups forward to the object (defined here, where GameObject is complete).

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

// The first / every component of type T in the loaded scenes. Without includeInactive, a type
// with a registry answers from it (active and enabled ones); otherwise the scenes are walked
// (objects active in the hierarchy unless includeInactive), in scene order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  if constexpr (requires { typename T::RegisteredAs; }) {
    if constexpr (std::is_same_v<typename T::RegisteredAs, T>) {
      if (!includeInactive) {
        auto all = Registry<T>::Enabled();
        return all.empty() ? nullptr : all.front();
      }
    }
  }
  T* found = nullptr;
  GameObject::VisitLoaded(includeInactive, [&](const GameObject& go) {
    found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  if constexpr (requires { typename T::RegisteredAs; }) {
    if constexpr (std::is_same_v<typename T::RegisteredAs, T>) {
      if (!includeInactive) {
        auto all = Registry<T>::Enabled();
        return std::vector<T*>(all.begin(), all.end());
      }
    }
  }
  std::vector<T*> out;
  GameObject::VisitLoaded(includeInactive, [&](const GameObject& go) {
    for (const auto& c : go.Components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return true;
  });
  return out;
}
}  // namespace engine
