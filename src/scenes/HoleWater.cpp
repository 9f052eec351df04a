/*
 * Builds the sea of a hole scene: one large flat plane with its own material, and a separate
 * features object that works with it. The plane starts inactive. The features object gets pointers
 * to it, to the terrain's ocean mesh when there is one, to the hole map and to two loaded water
 * templates. The caller receives the features component, while both objects hang under the given
 * root.
 */
#include "src/scenes/HoleWater.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/environment/water/WaterTemplates.h"

namespace Talvik::Scenes {

using engine::GameObject;
using Features::Water::WaterTemplates;

namespace {

// A flat square facing up, to the horizon from any hole.
std::shared_ptr<engine::Mesh> SeaQuad(float half) {
  auto mesh = std::make_shared<engine::Mesh>("OceanPlane");
  mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
  mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way: (corner 1 -
  // corner 0) x (corner 2 - corner 0) points along +y, like the normals.
  const int tris[] = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

}  // namespace

Features::Water::OceanFeatures* BuildHoleWater(engine::Transform* root, Features::HoleMap::TerrainMeshes* terrain,
                                               Features::HoleMap::HoleMap* holeMap) {
  WaterTemplates::RegisterAll();
  GameObject* plane = GameObject::Create("OceanPlane", root);
  plane->transform()->SetLocalPosition({0, 0.0f, 150});  // just under the ocean layer's surface
  plane->AddComponent<engine::MeshFilter>()->SetSharedMesh(SeaQuad(4000.0f));
  auto sea = std::make_shared<engine::Material>("Talvik/OceanFlow");
  sea->SetColor("_Color", {0.05f, 0.25f, 0.42f, 0.95f});
  sea->SetRenderQueue(2990);  // before the ocean layer, which draws over it near the coast
  plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(sea);
  auto* oceanPlane = plane->AddComponent<Features::HoleMap::OceanPlane>();
  plane->SetActive(false);  // until a hole with a sea loads

  auto* features = GameObject::Create("OceanFeatures", root)->AddComponent<Features::Water::OceanFeatures>();
  // With no terrain, or terrain without an ocean layer, _oceanMesh is left as the component made
  // it.
  if (terrain && terrain->_ocean) features->_oceanMesh = terrain->_ocean->GetComponent<engine::MeshFilter>();
  features->_oceanPlane = oceanPlane;
  features->_oceanMaskGenerator = engine::Resources::Load(WaterTemplates::OceanMaskGeneratorPath);
  features->_flowManager = engine::Resources::Load(WaterTemplates::FlowManagerPath);
  features->_holeMap = holeMap;
  return features;
}

}  // namespace Talvik::Scenes
