#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MessageTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;
namespace detail {
struct Lifecycle;
class RegistryLink;
void LinkRegistry(Component& component, RegistryLink& link);
// One address per type: exact type identity without typeid string compares.
template <class T>
inline constexpr char kTypeKey = 0;
template <class T>
const void* TypeKey() {
  return &kTypeKey<T>;
}
}  // namespace detail

// A part of a game object. Lifecycle hooks are called by the engine:
// Awake (inside Instantiate or scene load, or when the object first becomes active),
// OnEnable, Start (just before the first Update), FixedUpdate, Update, LateUpdate, OnDisable,
// OnDestroy. Engine objects are created, changed and destroyed on the main thread only
// (checked in debug builds); a worker must hand its results back through Workers::Post.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The name the type had in its original form, for log lines ("Talvik.Shared.DisplayManager").
  virtual std::string_view QualifiedTypeName() const { return "UnityEngine.Component"; }
  // Host messages this component answers; none by default.
  virtual const MessageTable* Messages() const { return nullptr; }

  bool IsAwake() const { return _awake; }
  // The behaviour this is, without a dynamic_cast; none for plain components.
  Behaviour* AsBehaviour();
  const Behaviour* AsBehaviour() const;
  // The exact runtime type's key (detail::TypeKey<T>()), set when the component is added.
  const void* ExactTypeKey() const { return _typeKey; }

 protected:
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Behaviour;
  friend struct detail::Lifecycle;
  friend void detail::LinkRegistry(Component&, detail::RegistryLink&);
  void EnterRegistries();
  void LeaveRegistries();
  GameObject* _gameObject = nullptr;
  const void* _typeKey = nullptr;
  detail::RegistryLink* _registryLinks = nullptr;
  bool _awake = false;
  bool _destroyed = false;
  bool _isBehaviour = false;
};

// A component that can be enabled and receives per-frame callbacks and routines.
class Behaviour : public Component {
 public:
  Behaviour() { _isBehaviour = true; }
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& coroutine);
  void StopAllCoroutines();

 protected:
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}

 private:
  friend struct detail::Lifecycle;
  friend class Runtime;
  friend struct RuntimeAccess;
  friend struct BroadcastAccess;
  friend class RoutineScheduler;
  std::vector<std::shared_ptr<CoroutineState>> _routines;  // its own, so stopping them is cheap
  bool _enabled = true;
  bool _onEnableCalled = false;  // between OnEnable and OnDisable
  bool _started = false;
  int _updateSlot = -1;          // index in the runtime's update list
};

// Scripts in the original are MonoBehaviours; the name reads naturally in feature code.
using MonoBehaviour = Behaviour;

inline Behaviour* Component::AsBehaviour() { return _isBehaviour ? static_cast<Behaviour*>(this) : nullptr; }
inline const Behaviour* Component::AsBehaviour() const {
  return _isBehaviour ? static_cast<const Behaviour*>(this) : nullptr;
}

}  // namespace engine

// The templated lookups are defined with GameObject; either header is enough.
#include "engine/core/GameObject.h"

