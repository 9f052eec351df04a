#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Talvik::Features::HoleMap {

// Switches a tree between its flat billboard and its 3D model.
class TreeBillboard : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.TreeBillboard")
 public:
  void EnableBillboard();
  void Enable3DTree();

  engine::Ref<engine::GameObject> _billboard;  // template data
  engine::Ref<engine::GameObject> _tree;

 protected:
  // Only the billboard's own shadow caster stays: the model's first one goes.
  void Awake() override;
};

}  // namespace Talvik::Features::HoleMap
