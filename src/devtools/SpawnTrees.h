#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace Talvik::Features::HoleMap::Dev {

// A random field of trees over the map square, made when the component is created.
class SpawnTrees : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Dev.SpawnTrees")
 public:
  static constexpr int Count = 1000;

  engine::PrefabRef treePrefab;  // scene data

 protected:
  void Awake() override;
};

}  // namespace Talvik::Features::HoleMap::Dev
