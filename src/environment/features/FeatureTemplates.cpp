/*
 * Fills the engine's resource table with feature templates built in code: RegisterAll makes meshes
 * and materials and hands Resources::Register a path, a name and a builder that dresses a root
 * object. The tree, plant and rock builders capture shared pointers to parts made beforehand, so
 * their copies reuse the same meshes and materials. These three kinds also get a flat caster disc,
 * coloured by group, on a layer of its own; trees and plants get a blob shadow too. The disc mesh
 * and the shadow materials live in one Shared object.
 */
#include "src/environment/features/FeatureTemplates.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/environment/features/BlobShadow.h"
#include "src/environment/features/FeatureMeshes.h"
#include "src/environment/features/Shadow.h"
#include "src/environment/features/TreeBillboard.h"
#include "src/shared/util/Layers.h"
#include "src/environment/teemarkers/TeeMarkerLook.h"

namespace Talvik::Features::HoleMap {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace {

constexpr int CasterLayer = 26;  // free in the project layer table

// A negative queue leaves the render queue as the material was constructed; only the blob shadow
// material passes one.
std::shared_ptr<engine::Material> MakeMaterial(const char* shader, Color color, int queue = -1) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetColor(color);
  material->enableInstancing = true;  // many copies of each feature stand on a hole
  // Unset uniforms keep the last draw's value on the GL device: clear the per-instance ones.
  material->SetColor("_TeeboxColor", {0, 0, 0, 0});
  material->SetColor("_GradientR", {0, 0, 0, 0});
  material->SetColor("_GradientG", {0, 0, 0, 0});
  material->SetFloat("_BlobShadowInstanceContribution", 1.0f);
  if (queue >= 0) material->SetRenderQueue(queue);
  return material;
}

GameObject* Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
  GameObject* part = GameObject::Create(name, parent.transform());
  part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return part;
}

struct Shared {
  std::shared_ptr<Mesh> disc = FeatureMeshes::Disc(1.0f, 1.0f, 20);
  std::shared_ptr<engine::Material> blob = MakeMaterial("Talvik/BlobShadow", {0.0f, 0.02f, 0.0f, 0.8f}, 2450);
  // One caster group per colour channel: trees red, plants green, rocks blue.
  std::shared_ptr<engine::Material> casterTrees = MakeMaterial("Talvik/ShadowCaster", {1, 0, 0, 1});
  std::shared_ptr<engine::Material> casterPlants = MakeMaterial("Talvik/ShadowCaster", {0, 1, 0, 1});
  std::shared_ptr<engine::Material> casterRocks = MakeMaterial("Talvik/ShadowCaster", {0, 0, 1, 1});
};

// Built at the first call, not at program start, so no material is constructed before something
// asks for it; later calls return the same object.
Shared& S() {
  static Shared s;
  return s;
}

// The disc has radius 1, so the scale is the blob's radius: a Broadleaf passes 3.4 * 1.5 = 5.1.
void AddBlob(GameObject& root, float radius) {
  GameObject* blob = Part(root, "BlobShadow", S().disc, S().blob);
  blob->transform()->SetLocalPosition({0, 0.15f, 0});
  blob->transform()->SetLocalScale({radius, 1, radius});
  blob->GetComponent<engine::MeshRenderer>()->shadowCastingMode = engine::ShadowCastingMode::Off;
  // FeaturePlacement::ApplyBlobShadow looks for this component to set the copy's shadow weight.
  blob->AddComponent<BlobShadow>();
}

// A flat caster from the foot of the feature towards +z; the bake turns it to the sun.
void AddCaster(GameObject& root, float width, float length, const std::shared_ptr<engine::Material>& material) {
  // Two nested transforms: Shadow sits on the outer one and holds the inner one. The disc starts
  // at the inner origin, so a z scale there lengthens the shadow while its foot stays put.
  GameObject* shadow = GameObject::Create("Shadow", root.transform());
  GameObject* stretch = GameObject::Create("SunAngleScale", shadow->transform());
  GameObject* caster = Part(*stretch, "Caster", S().disc, material);
  // Half the length is both the offset and the z radius: for length 14 the centre lies at z = 7
  // and the disc runs from 0 to 14.
  caster->transform()->SetLocalPosition({0, 0, length * 0.5f});
  caster->transform()->SetLocalScale({width, 1, length * 0.5f});
  caster->SetLayer(CasterLayer);
  shadow->AddComponent<Shadow>()->_shadowSunAngleScaleTransform = stretch->transform();
}

struct TreeLook {
  const char* name;
  bool conifer;
  float height;
  float crownRadius;
  Color crown;
  Color bark;
};

// A tree's outline on its billboard cards: a trunk, and a conifer's stacked tiers or a
// broadleaf's round crown, as (across, up) triangles.
struct BoardOutline {
  std::vector<engine::Vector2> trunk, crown;
};

// All triangles are wound clockwise, seen with across to the right and up upwards; a new shape has
// to keep to that.
BoardOutline TreeOutline(const TreeLook& look) {
  BoardOutline outline;
  // Same half width and top as the modelled trunk in MakeTreeParts; change both together or board
  // and model no longer match. The Spruce gives 2.8 * 0.09 + 0.08 = 0.332 and 14 * 0.35 = 4.9.
  const float trunkWidth = look.crownRadius * 0.09f + 0.08f;
  const float trunkTop = look.conifer ? look.height * 0.35f : look.height * 0.5f;
  outline.trunk = {{-trunkWidth, 0}, {-trunkWidth, trunkTop}, {trunkWidth, 0},
                   {trunkWidth, 0},  {-trunkWidth, trunkTop}, {trunkWidth, trunkTop}};
  if (look.conifer) {
    // Three tiers, each narrower and overlapping the one below, up to the top.
    const float base = look.height * 0.2f, span = look.height - base;
    for (int k = 0; k < 3; ++k) {
      // For the Spruce, base is 2.8 and span 11.2: the tiers run from 2.8 to 8.4, 5.936 to 11.536
      // and 9.072 to 14, with half widths 2.8, 2.1 and 1.4.
      const float y0 = base + span * 0.28f * static_cast<float>(k);
      const float w = look.crownRadius * (1.0f - 0.25f * static_cast<float>(k));
      const float y1 = k == 2 ? look.height : y0 + span * 0.5f;
      outline.crown.insert(outline.crown.end(), {{-w, y0}, {0, y1}, {w, y0}});
    }
  } else {
    // An ellipse from base to the full height: the Broadleaf's runs from 4.4 to 11 about cy = 7.7
    // with ry = 3.3. Its trunk ends at 5.5, inside the crown, so no gap shows.
    const float base = look.height * 0.4f;
    const float cy = (base + look.height) * 0.5f, ry = (look.height - base) * 0.5f;
    constexpr int Segments = 14;
    for (int k = 0; k < Segments; ++k) {
      // A fan around the centre; the last a1 is a full turn, which closes the outline on the first
      // triangle.
      const float a0 = 2.0f * 3.14159265f * static_cast<float>(k) / Segments;
      const float a1 = 2.0f * 3.14159265f * static_cast<float>(k + 1) / Segments;
      outline.crown.insert(outline.crown.end(), {{0, cy},
                                                 {look.crownRadius * std::cos(a1), cy + ry * std::sin(a1)},
                                                 {look.crownRadius * std::cos(a0), cy + ry * std::sin(a0)}});
    }
  }
  return outline;
}

// What every copy of one tree template shares, so the copies draw as one instanced batch.
struct TreeParts {
  std::shared_ptr<engine::Material> bark, leaves;
  std::shared_ptr<Mesh> trunk, crown;            // the model (tiers 1 to 3)
  std::shared_ptr<Mesh> boardTrunk, boardCrown;  // the billboard (tiers 3 and 4)
};

// Detail falls with the tier: trunk segments go 12, 8, 6, 6, and after tier 1 the crown drops from
// 4 cones to 3, or from 5 lumps to 4.
TreeParts MakeTreeParts(const TreeLook& look, int tier) {
  TreeParts parts;
  const int segments = tier == 1 ? 12 : tier == 2 ? 8 : 6;
  // Tree colours sit in the materials and the model meshes are white; plants and rocks do it the
  // other way round.
  parts.bark = MakeMaterial("Talvik/TreeFoliage", look.bark);
  parts.leaves = MakeMaterial("Talvik/TreeFoliage", look.crown);
  const float trunkHeight = look.conifer ? look.height * 0.35f : look.height * 0.5f;
  parts.trunk = FeatureMeshes::Trunk(look.crownRadius * 0.09f + 0.08f, trunkHeight, segments, Color::white());
  // The lumps' seed comes from the height, 1100 for the Broadleaf and 900 for the Birch, so every
  // tier and every rebuild starts from the same one.
  parts.crown = look.conifer ? FeatureMeshes::ConeTiers(tier == 1 ? 4 : 3, look.height * 0.2f, look.height * 0.8f,
                                                        look.crownRadius, segments, Color::white())
                             : FeatureMeshes::Lumps(tier == 1 ? 5 : 4, look.height * 0.4f, look.crownRadius,
                                                    tier == 1 ? 6 : 4, Color::white(),
                                                    static_cast<unsigned>(look.height * 100));
  if (tier >= 3) {
    const BoardOutline outline = TreeOutline(look);
    parts.boardTrunk =
        FeatureMeshes::CrossedCards(outline.trunk, look.crownRadius, look.height, Color::white(), Color::white());
    // The crown darkens towards its foot, while the trunk cards keep one shade.
    parts.boardCrown =
        FeatureMeshes::CrossedCards(outline.crown, look.crownRadius, look.height, Color::white(), {0.7f, 0.7f, 0.6f, 1});
  }
  return parts;
}

// A trunk and a crown; tiers lower the detail, the farthest two stand as billboards.
void BuildTree(GameObject& root, const TreeLook& look, int tier, const TreeParts& parts) {
  auto model = [&](GameObject& parent) {
    Part(parent, "Trunk", parts.trunk, parts.bark);
    Part(parent, "Crown", parts.crown, parts.leaves);
  };
  AddBlob(root, look.crownRadius * 1.5f);
  if (tier <= 2) {
    model(root);
    AddCaster(root, look.crownRadius, look.height, S().casterTrees);
    return;
  }
  GameObject* board = GameObject::Create("Billboard", root.transform());
  Part(*board, "Trunk", parts.boardTrunk, parts.bark);
  Part(*board, "Crown", parts.boardCrown, parts.leaves);
  // Board and model each carry their own caster, so deactivating one takes its shadow along.
  AddCaster(*board, look.crownRadius, look.height, S().casterTrees);
  if (tier == 4) return;
  GameObject* tree = GameObject::Create("Tree3D", root.transform());
  model(*tree);
  AddCaster(*tree, look.crownRadius, look.height, S().casterTrees);
  // Tier 3 alone gets here: it holds both forms and starts with the board showing.
  auto* billboard = root.AddComponent<TreeBillboard>();
  billboard->_billboard = board;
  billboard->_tree = tree;
  tree->SetActive(false);
}

void RegisterTree(const TreeLook& look) {
  for (int tier = 1; tier <= 4; ++tier) {
    // Gives paths such as Features/Trees/Spruce_Tier3.
    const std::string path = std::string("Features/Trees/") + look.name + "_Tier" + std::to_string(tier);
    // Built once per tier and held by the builder through a shared pointer. The builder copies
    // look, because RegisterAll passes temporaries that are gone once RegisterTree returns.
    auto parts = std::make_shared<const TreeParts>(MakeTreeParts(look, tier));
    engine::Resources::Register(path, std::string(look.name) + "_Tier" + std::to_string(tier),
                                [look, tier, parts](GameObject& root) { BuildTree(root, look, tier, *parts); });
  }
}

void RegisterPlant(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material,
                   float radius, float height) {
  engine::Resources::Register(std::string("Features/Foliage/") + name, name, [=](GameObject& root) {
    // The mesh goes on the root, not on a child: for instanced plants Foliage::PlacePlant turns
    // off the root's renderer alone and leaves the blob and caster children drawing.
    root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    AddBlob(root, radius * 1.2f);
    AddCaster(root, radius * 0.8f, height, S().casterPlants);
  });
}

void RegisterRock(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material, float radius) {
  engine::Resources::Register(std::string("Features/Rocks/") + name, name, [=](GameObject& root) {
    // On the rock layer: sea spray finds the rocks it wets by it.
    root.SetLayer(engine::LayerMask::NameToLayer(::Talvik::Shared::Layers::RockLayerName));
    root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    AddCaster(root, radius, radius * 1.2f, S().casterRocks);
  });
}

}  // namespace

int FeatureTemplates::ShadowCasterLayer() { return CasterLayer; }

// The tee marker is registered last, so finding it means the templates before it are in the table
// too, and the call does nothing. A new template belongs above it.
void FeatureTemplates::RegisterAll() {
  // Registered again after the resource table was cleared (a new component start).
  if (engine::Resources::Load(TeeMarkerPath)) return;
  // A name the layer already has is kept.
  if (engine::LayerMask::LayerToName(CasterLayer).empty()) engine::LayerMask::SetLayerName(CasterLayer, "FeatureShadows");

  RegisterTree({"Broadleaf", false, 11.0f, 3.4f, {0.30f, 0.55f, 0.16f, 1}, {0.36f, 0.26f, 0.17f, 1}});
  RegisterTree({"Spruce", true, 14.0f, 2.8f, {0.16f, 0.40f, 0.18f, 1}, {0.30f, 0.22f, 0.15f, 1}});
  RegisterTree({"Birch", false, 9.0f, 2.4f, {0.45f, 0.66f, 0.22f, 1}, {0.80f, 0.78f, 0.72f, 1}});

  // Instanced plants take the instanced shader; the others draw as ordinary objects.
  RegisterPlant("Bush", FeatureMeshes::Lumps(4, 0.0f, 0.7f, 4, {0.30f, 0.50f, 0.17f, 1}, 7),
                MakeMaterial("Talvik/InstancedFoliage", Color::white()), 0.8f, 1.3f);
  RegisterPlant("Fern", FeatureMeshes::Tuft(14, 0.9f, 0.6f, {0.26f, 0.46f, 0.14f, 1}, 11),
                MakeMaterial("Talvik/InstancedFoliage", Color::white()), 0.6f, 0.9f);
  RegisterPlant("Gorse", FeatureMeshes::Lumps(3, 0.0f, 0.55f, 4, {0.46f, 0.50f, 0.14f, 1}, 23),
                MakeMaterial("Talvik/TreeFoliage", Color::white()), 0.6f, 1.0f);

  // One material serves all three rocks; their colours are in the mesh vertices.
  auto stone = MakeMaterial("Talvik/TreeFoliage", Color::white());
  RegisterRock("Boulder", FeatureMeshes::Rock(1.0f, 0.75f, 5, {0.52f, 0.50f, 0.47f, 1}, 3), stone, 1.0f);
  RegisterRock("Slab", FeatureMeshes::Rock(1.2f, 0.35f, 5, {0.58f, 0.55f, 0.50f, 1}, 5), stone, 1.2f);
  RegisterRock("Blended", FeatureMeshes::Rock(1.0f, 0.6f, 6, {0.55f, 0.53f, 0.48f, 1}, 9), stone, 1.0f);

  engine::Resources::Register("Features/Generic/Post", "Post", [](GameObject& root) {
    Part(root, "Post", FeatureMeshes::Trunk(0.06f, 1.2f, 6, Color::white()),
         MakeMaterial("Talvik/TreeFoliage", {0.85f, 0.85f, 0.82f, 1}));
  });

  engine::Resources::Register(TeeMarkerPath, "TeeMarker",
                              [](GameObject& root) { ::Talvik::Features::TeeBoxMarkers::TeeMarkerLook::Dress(root); });
}

}  // namespace Talvik::Features::HoleMap
