#pragma once

#include <string>
#include <string_view>

#include "engine/core/MessageTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
struct Lifecycle;
}

// A part of a game object. Lifecycle hooks are called by the engine:
// Awake (inside Instantiate or scene load, or when the object first becomes active),
// OnEnable, Start (just before the first Update), Update, LateUpdate, OnDisable, OnDestroy.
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

 protected:
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend struct detail::Lifecycle;
  GameObject* _gameObject = nullptr;
  bool _awake = false;
  bool _destroyed = false;
};

// A component that can be enabled and receives per-frame callbacks and routines.
class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& coroutine);
  void StopAllCoroutines();

 protected:
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationFocus(bool hasFocus) {}

 private:
  friend struct detail::Lifecycle;
  friend class Runtime;
  bool _enabled = true;
  bool _onEnableCalled = false;  // between OnEnable and OnDisable
  bool _started = false;
  int _updateSlot = -1;          // index in the runtime's update list
};

// Scripts in the original are MonoBehaviours; the name reads naturally in feature code.
using MonoBehaviour = Behaviour;

}  // namespace engine

