#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Shared {

// Publishes the first T (a component or an interface) found on its own object as Instance.
// Instance is held weakly: a service whose component is gone reads as absent, never dangling.
template <class T>
class AbstractProvider : public engine::Behaviour {
 public:
  static T* Instance() { return _instance.get(); }
  static bool InstanceExists() { return _instance.get() != nullptr; }

 protected:
  void Awake() final {
    if (InstanceExists()) {
      TLog::LogError("Singleton instance of type " + engine::TypeNameOf<T>() + " already exists.");
      engine::Object::Destroy(gameObject());
      return;
    }
    _published = GetComponent<T>();
    _instance = engine::Ref<T>(_published);
  }

  void OnDestroy() final {
    if (_published && _instance.Unchecked() == _published) _instance = engine::Ref<T>();
  }

 private:
  T* _published = nullptr;
  static inline engine::Ref<T> _instance;
};

// Publishes a settings asset named in scene data; a later provider of the same T replaces it,
// and destroying a provider leaves the asset published.
template <class T>
class SettingsProvider : public engine::Behaviour {
 public:
  T* SettingsObject = nullptr;
  static T* Instance() { return _instance; }

 protected:
  void Awake() final { _instance = SettingsObject; }

 private:
  static inline T* _instance = nullptr;
};

}  // namespace Talvik::Shared
