#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace Talvik::Developer {

// Drops one copy of each template into the scene when created, then removes itself.
class DebugObjectSpawner : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.DebugObjectSpawner")
 public:
  std::vector<engine::PrefabRef> _objectsToSpawn;  // scene data

 protected:
  void Awake() override;
};

}  // namespace Talvik::Developer
