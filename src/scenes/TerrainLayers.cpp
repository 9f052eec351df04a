/*
 * Builds the object tree that carries a hole's terrain: a root with the TerrainMeshes component,
 * one child per surface or zone, and a Greens object with two templates. Layer creates a child and
 * Equip gives it its tag, physics layer and the components picked by the Parts flags; the green
 * templates go through the same Equip. No mesh is assigned here, just the components that can hold
 * one. The root stays inactive while the fields are filled and is activated before the pointer is
 * returned.
 */
#include "src/scenes/TerrainLayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/shared/util/Layers.h"


namespace Talvik::Scenes {
namespace {

using engine::GameObject;
using Shared::Layers;

// Bit flags: Drawn | Hit is 3 and passes both tests in Equip, while Hit alone gives a collider and
// no renderer.
enum Parts { Drawn = 1, Hit = 2 };

// Installs the project layers before the lookup, so a name resolves even if nothing else has
// installed them yet. This runs once per equipped object, so the installation has to tolerate
// being repeated.
int LayerOf(const char* name) {
  Layers::InstallProjectLayers();
  return engine::LayerMask::NameToLayer(name);
}

void Equip(GameObject& go, const char* tag, const char* layer, int parts) {
  // A null tag leaves the object with the tag it was created with.
  if (tag) go.SetTag(tag);
  go.SetLayer(LayerOf(layer));
  go.AddComponent<engine::MeshFilter>();
  if (parts & Drawn) go.AddComponent<engine::MeshRenderer>();
  if (parts & Hit) go.AddComponent<engine::MeshCollider>();
}

engine::Ref<GameObject> Layer(engine::Transform* parent, const char* name, const char* tag, const char* layer,
                              int parts) {
  GameObject* go = GameObject::Create(name, parent);
  Equip(*go, tag, layer, parts);
  return go;
}

}  // namespace

Features::HoleMap::TerrainMeshes* BuildTerrainLayers(engine::Transform* parent) {
  using Features::HoleMap::Greens;
  using Features::HoleMap::TerrainMeshes;
  GameObject* root = parent ? GameObject::Create("Terrain", parent) : GameObject::Create("Terrain");
  root->SetActive(false);  // the layer map is filled when the component wakes, after the fields
  auto* t = root->AddComponent<TerrainMeshes>();
  engine::Transform* at = root->transform();
  const char* TT = Layers::TerrainTypeLayerName;

  t->_physicsMesh = Layer(at, "Terrain_Physics", "Physics", Layers::PhysicsTerrainLayerName, Hit);
  t->_rough = Layer(at, "Terrain_Rough", "Rough", TT, Drawn | Hit);
  t->_teebox = Layer(at, "Terrain_Teebox", "Teebox", TT, Drawn | Hit);
  t->_fairway = Layer(at, "Terrain_Fairway", "Fairway", TT, Drawn | Hit);
  t->_bunker = Layer(at, "Terrain_Bunker", "Sand", TT, Drawn | Hit);
  t->_cartpath = Layer(at, "Terrain_Cartpath", "Path", TT, Drawn | Hit);
  t->_rough2 = Layer(at, "Terrain_Rough2", "Rough2", TT, Drawn | Hit);
  // Lake, stream and ocean share the "Water" tag with the under-water layers below, so the tag
  // alone does not tell them apart. The physics layer does: these three are on the water layer,
  // the under-water ones on the terrain type layer.
  t->_lake = Layer(at, "Terrain_Lake", "Water", Layers::WaterLayerName, Drawn | Hit);
  t->_stream = Layer(at, "Terrain_Stream", "Water", Layers::WaterLayerName, Drawn | Hit);
  t->_ocean = Layer(at, "Terrain_Ocean", "Water", Layers::WaterLayerName, Drawn | Hit);
  // Tagged as rough so the ocean mask finds it; its name marks it as the beach.
  t->_oceanBeachOverlay = Layer(at, "Terrain_OceanBeachOverlay", "Rough", "Default", Drawn);
  t->_beach = Layer(at, "Terrain_Beach", "Beach", TT, Drawn | Hit);
  t->_underWater = Layer(at, "Terrain_UnderWater", "Water", TT, Drawn | Hit);
  t->_underOcean = Layer(at, "Terrain_UnderOcean", "Water", TT, Drawn | Hit);
  // The bunker, fairway and teebox variants reuse the tag of their main surface, but this one is
  // tagged "Fringe" and so reads as a different surface from a green.
  t->_adjGreen = Layer(at, "Terrain_AdjGreen", "Fringe", TT, Drawn | Hit);
  t->_adjBunker = Layer(at, "Terrain_AdjBunker", "Sand", TT, Drawn | Hit);
  t->_adjFairway = Layer(at, "Terrain_AdjFairway", "Fairway", TT, Drawn | Hit);
  t->_adjTeebox = Layer(at, "Terrain_AdjTeebox", "Teebox", TT, Drawn | Hit);
  // The overlays get no collider, so a physics query cannot hit them and finds the surface beneath
  // instead.
  t->_scoringOverlay = Layer(at, "Terrain_ScoringOverlay", nullptr, "Default", Drawn);
  t->_chippingOverlay = Layer(at, "Terrain_ChippingOverlay", nullptr, "Default", Drawn);
  t->_bridge = Layer(at, "Terrain_Bridge", "Bridge", Layers::BridgeLayerName, Drawn | Hit);
  t->_dryLeaves = Layer(at, "Terrain_DryLeaves", "Mulch", TT, Drawn | Hit);
  // From here to the play area the layers are invisible zones: they have a collider but no
  // renderer or tag, and are told apart by physics layer.
  t->_treeArea = Layer(at, "Terrain_TreeArea", nullptr, Layers::TreeAreaLayerName, Hit);
  t->_treeAreaExtruded = Layer(at, "Terrain_TreeAreaExtruded", nullptr, Layers::TreeAreaExtrudedLayerName, Hit);
  t->_island = Layer(at, "Terrain_Island", nullptr, Layers::IslandLayerName, Hit);
  t->_islandExtruded = Layer(at, "Terrain_IslandExtruded", nullptr, Layers::BaseLayerName, Hit);
  t->_playArea = Layer(at, "Terrain_PlayArea", nullptr, Layers::PlayableAreaLayerName, Hit);
  t->_cliff = Layer(at, "Terrain_Cliff", "Cliff", TT, Drawn | Hit);
  t->_inlandCliff = Layer(at, "Terrain_InlandCliff", "Cliff", TT, Drawn | Hit);

  GameObject* greensObject = GameObject::Create("Greens", at);
  auto* greens = greensObject->AddComponent<Greens>();
  // A green is both drawn and hit, like the ordinary surfaces; the area template is an untagged
  // collider on a layer of its own, so a query can ask for one without the other.
  greens->_greenPrefab = engine::MakePrefab("Green", [](GameObject& go) { Equip(go, "Green", Layers::TerrainTypeLayerName, Drawn | Hit); });
  greens->_greenAreaPrefab = engine::MakePrefab(
      "GreenArea", [](GameObject& go) { Equip(go, nullptr, Layers::GreenAreaLayerName, Hit); });
  t->_greens = greens;

  // A new layer field has to be assigned above this line, because activation is what wakes the
  // component.
  root->SetActive(true);
  return t;
}

}  // namespace Talvik::Scenes
