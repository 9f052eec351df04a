#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::HoleMap {

// The hole's green objects (up to 24), copies of one template, in load order.
class Greens : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.Greens")
 public:
  static constexpr const char* FileName = "Green";

  engine::PrefabRef _greenPrefab;      // scene data: filter, renderer, collider, "Green" tag, layer
  engine::PrefabRef _greenAreaPrefab;  // scene data: collider on the green-area layer

  int Count() const { return static_cast<int>(_greens.size()); }
  // None for an index outside 0..Count-1, without a message.
  engine::GameObject* Item(int index) const;
  // True when the ground straight below, on the terrain-type layers, is one of the greens.
  bool Envelops(const engine::Vector3& worldPosition) const;

  // Appends a loaded green; the loader builds its green-area wall.
  void AddGreen(engine::GameObject* green);

 private:
  std::vector<engine::Ref<engine::GameObject>> _greens;
};

}  // namespace Talvik::Features::HoleMap
