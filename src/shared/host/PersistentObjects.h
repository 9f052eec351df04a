#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace Talvik::Shared {

// Keeps its object, and everything placed under it, across scene changes.
class SessionManagers : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.SessionManagers")
 protected:
  void Awake() override;
};

// Any object carrying it survives scene changes.
class DontDestroyOnLoad : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.DontDestroyOnLoad")
 protected:
  void Awake() override;
};

// Creates the platform's component objects in array order directly in front of itself,
// then removes its own object.
class PlatformComponentManager : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.PlatformComponentManager")
 public:
  std::vector<engine::PrefabRef> componentPrefabs;  // scene data

  void InstantiateComponents(const std::vector<engine::PrefabRef>& templates);

 protected:
  void Awake() override;
};

}  // namespace Talvik::Shared
