/*
 * Tests how PlayParticles turns the ground below it into a surface and picks effects from that.
 * The tests lay out flat terrain squares, then either cast a ray through RaycastSurface or call
 * PlayAll, which works from the object's own position. The outcome stays on the component as
 * family, tag, preset index and surface type, and is read after each call. Decals and clumps come
 * from pool managers reached through Instance(), so these have to be active before PlayAll runs.
 */
#include "src/ballflight/effects/PlayParticles.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/effects/DecalPoolManager.h"
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"
#include "src/ballflight/effects/RaycastSpawnClump.h"
#include "src/devtools/UI_GrassType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Test {
namespace {

using engine::Color32;
using engine::GameObject;
using engine::Vector3;
using Features::Effects::GrassTypePreset;
using Features::Effects::PlayParticles;

// A flat 10 m terrain square at x = cx painted one vertex colour, with a named material.
GameObject* Terrain(const char* material, Color32 colour, float cx, bool painted = true) {
  Shared::Layers::Get();
  auto mesh = std::make_shared<engine::Mesh>("terrain");
  mesh->SetVertices({{cx - 5, 0, -5}, {cx + 5, 0, -5}, {cx - 5, 0, 5}, {cx + 5, 0, 5}});
  // One colour for each of the four vertices. An unpainted mesh carries no colours at all, which
  // is a different case from one painted black.
  if (painted) mesh->SetColors32(std::vector<Color32>(4, colour));
  const int tris[] = {0, 2, 1, 1, 2, 3};
  mesh->SetTriangles(tris, 0);
  GameObject* go = GameObject::Create(material);
  go->SetLayer(engine::LayerMask::NameToLayer("TerrainType"));
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  auto mat = std::make_shared<engine::Material>("Unlit/Color");
  // Gives the name the ending that instanced materials carry. Detection has to cut it off: the
  // label test expects "Mat=Green_Mat".
  mat->SetName(std::string(material) + " (Instance)");
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
  return go;
}

std::shared_ptr<GrassTypePreset> Preset(const char* tag, float type) {
  auto p = std::make_shared<GrassTypePreset>();
  p->tag = tag;
  p->surfaceType = type;
  return p;
}

class PlayParticlesTest : public ComponentTest {
 protected:
  // Builds the object inactive and activates it last, so that the component starts with its child
  // groups and presets in place. The child names matter, since the tests look the groups up by
  // them.
  PlayParticles* Make() {
    GameObject* go = GameObject::Create("Divot FX");
    go->SetActive(false);
    for (const char* group : {"VFX_Grass", "VFX_DryLeaves"}) {
      GameObject* g = GameObject::Create(group, go->transform());
      GameObject* clumps = GameObject::Create(std::string(group) == "VFX_Grass" ? "GrassDivotClumps" : "DryLeavesDivotClumps",
                                              g->transform());
      // Keeps the particles from starting when the object is activated.
      clumps->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
      clumps->AddComponent<Features::Effects::RaycastSpawnClump>();
    }
    auto* fx = go->AddComponent<PlayParticles>();
    // The order is part of the test: PresetIndex is a position in this list, so Wilds has to come
    // out as 4 and Bunker as 5.
    fx->presetsDivot = {Preset("Fairway", 0), Preset("FairwayFringe", 0), Preset("Green", 0), Preset("Rough", 0),
                        Preset("Wilds", 1), Preset("Bunker", 2)};
    fx->presetsClumps = fx->presetsDivot;
    fx->presetsPitch = fx->presetsDivot;
    go->SetActive(true);
    return fx;
  }
};

// Byte colours are divided by 255, so blue 153 is 0.6 and turns Rough_A into Wilds, while 150 is
// about 0.588 and leaves it Rough. The family stays Grass in both rows. The unpainted bunker is
// recognised without a colour.
TEST_F(PlayParticlesTest, FiveSurfaceDecisionsFromVertexColour) {
  struct Case {
    const char* material;
    Color32 colour;
    bool painted;
    const char* family;
    const char* tag;
    int preset;
  } cases[] = {
      {"Fairway", {153, 153, 0, 255}, true, "Grass", "FairwayFringe", 1},
      {"Green_Mat", {26, 102, 0, 255}, true, "Grass", "Green", 2},
      {"Green_Mat", {179, 153, 0, 255}, true, "Grass", "Rough", 3},
      {"Rough_A", {0, 0, 153, 255}, true, "Grass", "Wilds", 4},
      {"Rough_A", {0, 0, 150, 255}, true, "Grass", "Rough", 3},
      {"Bunker", {0, 0, 0, 0}, false, "Bunker", "Bunker", 5},
  };
  PlayParticles* fx = Make();
  float x = 0;
  for (const auto& c : cases) {
    Terrain(c.material, c.colour, x, c.painted);
    engine::RaycastHit hit;
    // One metre off centre on both axes keeps the ray away from the diagonal edge that the two
    // triangles share.
    ASSERT_TRUE(fx->RaycastSurface(Vector3(x + 1, 5, 1), Vector3::down(), 10, hit, 0, fx->presetsDivot)) << c.material;
    EXPECT_EQ(fx->surfaceName, c.family) << c.material;
    EXPECT_EQ(fx->_lastSurfaceTag, c.tag) << c.material;
    EXPECT_EQ(fx->PresetIndex, c.preset) << c.material;
    // Squares from earlier cases stay in the scene; steps of 20 m keep the 10 m squares apart.
    x += 20;
  }
  Terrain("Cart path", {0, 0, 0, 255}, x);
  engine::RaycastHit hit;
  EXPECT_FALSE(fx->RaycastSurface(Vector3(x, 5, 0), Vector3::down(), 10, hit, 0, fx->presetsDivot));
  // There is ground under the ray, but no preset fits its material, so the hit is handed back
  // without a collider and callers cannot use it by mistake.
  EXPECT_FALSE(hit.collider);
}

TEST_F(PlayParticlesTest, DetectionWritesTheSurfaceLabelWhenOneExists) {
  PlayParticles* fx = Make();
  Terrain("Green_Mat", {26, 102, 0, 255}, 0);
  Terrain("Cart path", {0, 0, 0, 255}, 20);
  engine::RaycastHit hit;
  ASSERT_TRUE(fx->RaycastSurface(Vector3(1, 5, 1), Vector3::down(), 10, hit, 0, fx->presetsDivot));  // no label: silent

  GameObject* go = GameObject::Create("UI_GrassType");
  go->AddComponent<engine::RectTransform>();
  auto* text = go->AddComponent<engine::Text>();
  go->AddComponent<Features::Effects::Dev::UI_GrassType>()->label = text;
  ASSERT_TRUE(fx->RaycastSurface(Vector3(1, 5, 1), Vector3::down(), 10, hit, 0, fx->presetsDivot));
  // The label shows the colour as fractions: 26 / 255 prints as 0.10 and 102 / 255 as 0.40.
  EXPECT_EQ(text->text(),
            "[PlayParticles] Vtx RGBA=(0.10,0.40,0.00,1.00)\n"
            "[RaycastSurface] Family=Grass, Tag=Green (Mat=Green_Mat)");
  EXPECT_FALSE(fx->RaycastSurface(Vector3(20, 5, 0), Vector3::down(), 10, hit, 0, fx->presetsDivot));
  // The whole text is compared, so a failed detection has to replace the earlier Green lines, not
  // add to them.
  EXPECT_EQ(text->text(), "[PlayParticles] Vtx RGBA=(0.00,0.00,0.00,1.00)\n"
                          "[RaycastSurface] No preset matched. Mat=Cart path, Col=Cart path");
}

TEST_F(PlayParticlesTest, BunkerDivotLeavesDecalAndClumpButNoParticles) {
  for (const char* name : {"Divots", "Clumps"}) {
    GameObject* go = GameObject::Create(name);
    // Inactive until the prefabs are assigned, so that each manager fills its pool from them on
    // activation.
    go->SetActive(false);
    if (std::string(name) == "Divots") {
      go->AddComponent<Features::Effects::DivotDecalPoolManager>()->decalPrefab =
          engine::MakePrefab("Decal", [](GameObject& root) { root.AddComponent<engine::MeshRenderer>(); });
    } else {
      auto* m = go->AddComponent<Features::Effects::Divot_Clumps_Pool_Manager>();
      m->basePrefab = engine::MakePrefab("Clump", [](GameObject&) {});
      m->clumpShapes = {engine::MakePrefab("Shape", [](GameObject&) {})};
    }
    go->SetActive(true);
  }
  PlayParticles* fx = Make();
  Terrain("Bunker", {0, 0, 0, 0}, 0, false);
  // 5 cm above the ground, so the downward search from the object meets the bunker.
  fx->transform()->SetPosition(Vector3(0, 0.05f, 0));
  fx->PlayAll();
  // 2 is the surfaceType of the Bunker preset set up in Make.
  EXPECT_EQ(fx->surfaceType, 2.0f);
  EXPECT_TRUE(Features::Effects::DivotDecalPoolManager::Instance()->pool()[0].go->activeSelf());
  EXPECT_TRUE(Features::Effects::Divot_Clumps_Pool_Manager::Instance()->pool()[0].go->activeSelf());
  EXPECT_FALSE(fx->gameObject()->FindChild("VFX_Grass")->activeSelf());
  EXPECT_FALSE(fx->gameObject()->FindChild("VFX_DryLeaves")->activeSelf());

  // The same component then plays over grass, which shows that the groups switched off for the
  // bunker come back on.
  Terrain("Fairway", {0, 0, 0, 0}, 20, false);
  fx->transform()->SetPosition(Vector3(20, 0.05f, 0));
  fx->PlayAll();
  EXPECT_TRUE(fx->gameObject()->FindChild("VFX_Grass")->activeSelf());
}

}  // namespace
}  // namespace Talvik::Test
