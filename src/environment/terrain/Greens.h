#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/io/ZipArchive.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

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

  // Warns "Invalid Green index: " with the index outside 0..Count-1.
  engine::MeshRenderer* GetMeshRenderer(int greenIndex) const;
  // The numbered greens (Green_1.drc upward, else Green.drc), each with its green-area wall.
  void LoadMeshes(const engine::ZipArchive& zipFile, std::shared_ptr<engine::Material> material);

 private:
  void OnGreenMeshObjectLoaded(engine::GameObject* green);

  std::vector<engine::Ref<engine::GameObject>> _greens;
  std::vector<engine::Ref<engine::MeshRenderer>> _greenMeshesRenderers;
};

}  // namespace Talvik::Features::HoleMap
