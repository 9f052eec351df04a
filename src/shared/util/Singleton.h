#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Shared {

// A scene component that is the one live instance of its type, published as Instance.
// A second instance logs an error and removes its whole object; the first stays published.
// `Base` lets a family of singletons share a non-template behaviour (its Awake runs after the
// instance is published, its OnDestroy before it is withdrawn).
template <class T, class Base = engine::Behaviour>
class Singleton : public Base {
 public:
  static T* Instance() { return _instance.get(); }
  static bool InstanceExists() { return _instance.get() != nullptr; }

 protected:
  void Awake() override {
    if (InstanceExists()) {
      TLog::LogError("Singleton instance of type " + engine::TypeNameOf<T>() + " already exists.");
      engine::Object::Destroy(this->gameObject());
      return;
    }
    _instance = engine::Ref<T>(static_cast<T*>(this));
    Base::Awake();
  }

  void OnDestroy() override {
    if (_instance.Unchecked() != static_cast<T*>(this)) return;  // the refused second instance
    Base::OnDestroy();
    _instance = engine::Ref<T>();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Talvik::Shared
