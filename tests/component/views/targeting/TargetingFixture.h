#pragma once

#include <memory>
#include <vector>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Test {

// Flat ground for the aim tests: a square of `size` metres centred on (cx, cz) at height y,
// on a layer with a tag.
inline engine::GameObject* FlatGround(const char* name, const char* layer, const char* tag, float y, float size,
                                      float cx = 0, float cz = 0) {
  Shared::Layers::Get();
  const float h = size * 0.5f;
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices({{cx - h, y, cz - h}, {cx + h, y, cz - h}, {cx - h, y, cz + h}, {cx + h, y, cz + h}});
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetLayer(engine::LayerMask::NameToLayer(layer));
  if (tag) go->SetTag(tag);
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(std::move(mesh));
  return go;
}

// A fairway 600 m wide at height `y` on an island of `island` metres around the origin.
inline void FairwayIsland(float y = 2.0f, float island = 600.0f) {
  FlatGround("Fairway", Shared::Layers::TerrainTypeLayerName, "Fairway", y, 2000.0f);
  FlatGround("Island", Shared::Layers::IslandLayerName, nullptr, y - 1.0f, island);
}

}  // namespace Talvik::Test
