#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"

namespace Talvik::Developer {

// Drops its target onto whatever of the layer mask lies below its own x and z, each frame.
class Raycaster : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.Raycaster")
 public:
  static constexpr float RayHeight = 1000;

  // Scene data.
  engine::Ref<engine::Transform> _target;
  engine::LayerMask _layerMask;

 protected:
  void Update() override;
};

}  // namespace Talvik::Developer
