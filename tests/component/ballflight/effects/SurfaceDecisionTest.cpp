/*
 * Checks the two steps that name a surface. DecideSurface combines a material name, a vertex
 * colour and a base number into a family and a tag, tested with a table of values on both sides of
 * its limits. SurfaceKeyCache supplies the material name for a collider, tested across renaming
 * and destruction.
 */
#include "src/ballflight/effects/SurfaceDecision.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/effects/SurfaceKeyCache.h"

namespace Talvik::Test {
namespace {

using engine::Color;
using Features::Effects::DecideSurface;
using Features::Effects::SurfaceKeyCache;

// In these rows the base number sets the family, 0 Grass, 1 Wilds and 2 Bunker, and on grass the
// colour then refines the tag: a teebox with red 0.4 stays Teebox, with 0.5 it becomes Rough.
// Letter case in the material name does not matter, as green_mat shows.
TEST(SurfaceDecisionTest, VertexColourRefinesTheMaterialsSurface) {
  struct Case {
    const char* mat;
    Color c;
    float base;
    const char* family;
    const char* tag;
  } cases[] = {
      {"Fairway", {0.6f, 0.6f, 0, 1}, 0, "Grass", "FairwayFringe"},
      {"Fairway", {0.1f, 0.4f, 0, 1}, 0, "Grass", "Fairway"},
      {"Fairway", {0.8f, 0.6f, 0, 1}, 0, "Grass", "Rough"},
      {"Green_Mat", {0.1f, 0.4f, 0, 1}, 0, "Grass", "Green"},
      {"green_mat", {0.6f, 0.6f, 0, 1}, 0, "Grass", "Fringe"},
      {"Green_Mat", {0.7f, 0.6f, 0, 1}, 0, "Grass", "Rough"},
      {"Rough_A", {0, 0, 0.6f, 1}, 1, "Wilds", "Wilds"},
      {"Rough_A", {0, 0, 0.59f, 1}, 0, "Grass", "Rough"},
      {"Teebox", {0.5f, 0, 0, 1}, 0, "Grass", "Rough"},
      {"Teebox", {0.4f, 0, 0, 1}, 0, "Grass", "Teebox"},
      {"Bunker_Sand", {0.4f, 0, 0, 1}, 2, "Bunker", "Bunker"},
      {"Cliff", {0.4f, 0, 0, 1}, 1.5f, "Bunker", "Bunker"},  // 1.5 rounds to 2
      {"Fairway", {0, 0, 0, 0}, 0, "Grass", "Grass"},        // no vertex colours: the family
      {"Rough_A", {0, 0, 0, 0}, 1, "Wilds", "Wilds"},
      {"Bunker", {0, 0, 0, 0}, 2.5f, "Bunker", "Bunker"},
  };
  for (const auto& c : cases) {
    auto d = DecideSurface(c.mat, c.c, c.base, {});
    EXPECT_EQ(d.family, c.family) << c.mat;
    EXPECT_EQ(d.tag, c.tag) << c.mat << " " << c.c.r << "," << c.c.g << "," << c.c.b;
  }
}

class SurfaceKeyCacheTest : public ComponentTest {};

TEST_F(SurfaceKeyCacheTest, KeysAreCutAtTheInstanceSuffixAndNeverOutliveTheirCollider) {
  auto make = [](const char* matName) {
    engine::GameObject* go = engine::GameObject::Create("Terrain");
    auto mat = std::make_shared<engine::Material>("Unlit/Color");
    mat->SetName(matName);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    return go->AddComponent<engine::BoxCollider>();
  };
  // A null collider gets a key of its own, so callers need no check before asking.
  EXPECT_EQ(SurfaceKeyCache::Get(nullptr), "NoCollider");
  engine::Collider* a = make("Fairway (Instance)");
  EXPECT_EQ(SurfaceKeyCache::Get(a), "Fairway");
  // Renames the material after the first lookup, to tell a stored key from one read again.
  a->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetName("Changed");
  EXPECT_EQ(SurfaceKeyCache::Get(a), "Fairway");  // resolved once
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  EXPECT_EQ(SurfaceKeyCache::Get(bare->AddComponent<engine::BoxCollider>()), "NoMaterial");
  engine::Object::DestroyImmediate(a->gameObject());
  // The new collider may be given the address of the destroyed one. A cache that went by address
  // alone would then answer "Fairway" here.
  engine::Collider* b = make("Green_Mat");
  EXPECT_EQ(SurfaceKeyCache::Get(b), "Green_Mat");
}

}  // namespace
}  // namespace Talvik::Test
