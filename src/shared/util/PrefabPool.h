#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace Talvik::Shared {

// Reusable copies of one template, so markers, trails and effects are not made per shot.
class PrefabPool : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.PrefabPool")
 public:
  // Scene data.
  engine::PrefabRef _prefab;
  engine::Ref<engine::Transform> _parent;  // none: the pool's own object
  int _defaultCapacity = 10;
  int _maxSize = 100;

  // A kept copy, or a new one; handed to its IPooledObject or made active.
  engine::GameObject* Get();
  // Kept up to _maxSize, destroyed beyond; a copy the pool already keeps is refused.
  void Return(engine::GameObject* copy);

  int CountInactive() const { return static_cast<int>(_pool.size()); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _pool;
  bool _valid = false;
};

}  // namespace Talvik::Shared
