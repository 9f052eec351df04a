#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Event.h"

// Per-type registries of live components, kept by the lifecycle, for devices and find-by-type
// lookups that must not walk the scene.
//
// A type opts in with one line in its class body, after TALVIK_TYPE:
//     class Camera : public Behaviour {
//       TALVIK_TYPE("UnityEngine.Camera")
//       TALVIK_REGISTERED(Camera)
//      public: ...
// A behaviour is registered while it is active and enabled (from just before OnEnable to just
// before OnDisable); any other component while it is awake on an object active in the hierarchy.
// Registry<T>::Enabled() is a contiguous view, valid until the next enable, disable or destroy
// of a T; removal moves the last entry into the hole, so the order is not the enable order.
// Main thread only, like every engine object.

namespace engine {

class Component;

namespace detail {
// A component's membership in one registry; linked into the component so the lifecycle finds it.
class RegistryLink {
 public:
  virtual void Enter() = 0;
  virtual void Leave() = 0;
  RegistryLink* nextLink = nullptr;

 protected:
  ~RegistryLink() = default;
};
void LinkRegistry(Component& component, RegistryLink& link);
}  // namespace detail

template <class T>
class RegistryHook;

template <class T>
class Registry {
 public:
  static std::span<T* const> Enabled() { return {Data().items.data(), Data().items.size()}; }
  static std::size_t Count() { return Data().items.size(); }
  // Raised as a T enters or leaves (before its OnEnable, before its OnDisable).
  static Event<T*>& entered() { return Data().entered; }
  static Event<T*>& left() { return Data().left; }

 private:
  friend class RegistryHook<T>;
  struct Storage {
    std::vector<T*> items;
    std::vector<RegistryHook<T>*> hooks;  // parallel to items
    Event<T*> entered;
    Event<T*> left;
  };
  // Never destroyed: objects still alive when the process exits (a host that stops the
  // component from an exit handler) leave their registries after static destruction.
  static Storage& Data() {
    static Storage& storage = *new Storage;
    return storage;
  }
};

template <class T>
class RegistryHook final : public detail::RegistryLink {
 public:
  explicit RegistryHook(T* owner) : _owner(owner) { detail::LinkRegistry(*owner, *this); }
  ~RegistryHook() { Remove(false); }  // the owner is half gone: nobody is told
  RegistryHook(const RegistryHook&) = delete;
  RegistryHook& operator=(const RegistryHook&) = delete;

  void Enter() override {
    if (_index != kNone) return;
    auto& d = Registry<T>::Data();
    _index = d.items.size();
    d.items.push_back(_owner);
    d.hooks.push_back(this);
    if (d.entered.HasListeners()) d.entered.Raise(_owner);
  }
  void Leave() override { Remove(true); }
  bool IsRegistered() const { return _index != kNone; }

 private:
  void Remove(bool notify) {
    if (_index == kNone) return;
    auto& d = Registry<T>::Data();
    std::size_t last = d.items.size() - 1;
    if (_index != last) {
      d.items[_index] = d.items[last];
      d.hooks[_index] = d.hooks[last];
      d.hooks[_index]->_index = _index;
    }
    d.items.pop_back();
    d.hooks.pop_back();
    _index = kNone;
    if (notify && d.left.HasListeners()) d.left.Raise(_owner);
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  T* _owner;
  std::size_t _index = kNone;
};

}  // namespace engine

#define TALVIK_REGISTERED(Self)                          \
 public:                                                 \
  using RegisteredAs = Self;                             \
                                                         \
 private:                                                \
  ::engine::RegistryHook<Self> _registryHook##Self{this};
