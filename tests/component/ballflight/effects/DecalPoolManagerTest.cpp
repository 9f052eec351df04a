/*
 * Checks the ring of fifteen pooled decals behind the divot and pitch managers: slots fill in
 * order, and a spawn also retires the slot that comes next by starting its timed fade. Frames
 * moves the clock by chosen steps, so a running fade can be told from a finished one. The other
 * tests cover how a surface number picks a material and what happens when the template or its
 * renderer is missing.
 */
#include "src/ballflight/effects/DecalPoolManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "component/ComponentFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::Effects::DivotDecalPoolManager;
using Features::Effects::PitchDecalPoolManager;
using Features::Effects::PoolDecalFadeout;

std::shared_ptr<engine::Material> Mat(const char* name) {
  auto m = std::make_shared<engine::Material>("Unlit/Color");
  m->SetName(name);
  return m;
}

engine::PrefabRef DecalTemplate(bool withRenderer = true) {
  return engine::MakePrefab("Decal", [withRenderer](GameObject& root) {
    GameObject* quad = GameObject::Create("Quad", root.transform());
    if (withRenderer) quad->AddComponent<engine::MeshRenderer>();
    GameObject::Create("Shadow", root.transform())->AddComponent<engine::MeshRenderer>();
    root.AddComponent<PoolDecalFadeout>();
  });
}

class DecalPoolManagerTest : public ComponentTest {
 protected:
  template <class T>
  T* Make(engine::PrefabRef prefab) {
    GameObject* go = GameObject::Create("Decals");
    // The template has to be in place before activation: given a null one, the manager ends up
    // disabled, as the missing-template test shows.
    go->SetActive(false);
    auto* m = go->AddComponent<T>();
    m->decalPrefab = std::move(prefab);
    go->SetActive(true);
    return m;
  }
  static bool Active(const DivotDecalPoolManager& m, int slot) {
    return m.pool()[static_cast<std::size_t>(slot)].go->activeSelf();
  }
  // The callback writes _FadeOutSwitch as 1, while a starting fade writes 0. Reading the property
  // back therefore tells a fresh decal from a fading one.
  static void Spawn(DivotDecalPoolManager& m) {
    m.Spawn(0, "Grass", Vector3::zero(), engine::Quaternion::identity(),
            [](engine::MaterialPropertyBlock& b) { b.SetFloat("_FadeOutSwitch", 1.0f); });
  }
};

TEST_F(DecalPoolManagerTest, RingFillsInOrderAndFadesTheNextSlotOnAFixedClock) {
  auto* m = Make<DivotDecalPoolManager>(DecalTemplate());
  ASSERT_EQ(m->pool().size(), 15u);
  EXPECT_EQ(m->pool()[0].renderers.size(), 1u);  // the shadow is left out
  // These spawns fill slots 0 to 13. Each also retires its successor, but slots 1 to 14 were still
  // inactive at that moment, so no fade begins.
  for (int i = 0; i < 14; ++i) Spawn(*m);
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(Active(*m, i)) << i;
  EXPECT_FALSE(Active(*m, 14));
  EXPECT_FALSE(m->pool()[0].fade->fading);  // evicting inactive slots did nothing

  Frames(1, 0.5f);
  Spawn(*m);  // the fifteenth: slot 14, and slot 0 starts to fade
  EXPECT_TRUE(Active(*m, 14));
  EXPECT_TRUE(m->pool()[0].fade->fading);
  const float fadeStart = engine::Time::time();
  engine::MaterialPropertyBlock block;
  m->pool()[0].renderers[0]->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat("_StartTime"), fadeStart);
  EXPECT_FLOAT_EQ(block.GetFloat("_FadeOutSwitch"), 0.0f);

  Frames(1, 1.0f);
  Spawn(*m);  // 1 s later: reuses slot 0 while its fade still runs, and fades slot 1
  // After sixteen spawns the index is 16 mod 15 = 1, which is both the slot now fading and the
  // next one to be written.
  EXPECT_EQ(m->idx(), 1);
  EXPECT_TRUE(Active(*m, 0));
  EXPECT_TRUE(m->pool()[1].fade->fading);
  m->pool()[0].renderers[0]->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat("_FadeOutSwitch"), 1.0f);  // the fresh decal's own values

  Frames(5, 1.0f);  // past both fades
  EXPECT_TRUE(Active(*m, 0));  // the cancelled fade did not hide the fresh decal
  EXPECT_FALSE(Active(*m, 1));
  // Slots 2 to 14 were retired only while still inactive, so they show that time alone does not
  // hide a decal.
  for (int i = 2; i < 15; ++i) EXPECT_TRUE(Active(*m, i)) << i;
}

TEST_F(DecalPoolManagerTest, SurfaceMaterialRoundsClampsAndFallsBack) {
  auto* m = Make<PitchDecalPoolManager>(DecalTemplate());
  EXPECT_EQ(m->SurfaceMaterial(0), nullptr);  // none assigned: the template keeps its own
  m->grassMat = Mat("grass");
  m->wildsMat = Mat("wilds");
  m->bunkerMat = Mat("bunker");
  // Halves round to even: 0.5 goes to 0 and 1.5 to 2. The result is limited to 0 to 2, so -3 gives
  // grass and 7 gives bunker. Values that are not finite give grass, even positive infinity, which
  // a plain clamp would have sent to bunker.
  struct Case {
    float type;
    const char* mat;
  } cases[] = {{0, "grass"}, {1, "wilds"}, {1.5f, "bunker"}, {2.5f, "bunker"}, {0.5f, "grass"}, {-3, "grass"},
               {NAN, "grass"}, {INFINITY, "grass"}, {-INFINITY, "grass"}, {7, "bunker"}};
  for (const auto& c : cases) EXPECT_EQ(m->SurfaceMaterial(c.type)->name(), c.mat) << c.type;
  // An unassigned material is replaced by one that is still set: 2 falls back to grass, and once
  // grass is gone too, 0 falls back to wilds.
  m->bunkerMat.reset();
  EXPECT_EQ(m->SurfaceMaterial(2)->name(), "grass");
  m->grassMat.reset();
  EXPECT_EQ(m->SurfaceMaterial(0)->name(), "wilds");
}

TEST_F(DecalPoolManagerTest, MissingTemplateDisablesAndARendererlessDecalStaysUntilReused) {
  {
    engine::LogCapture capture;
    auto* none = Make<DivotDecalPoolManager>(nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("[Divot_Decal_Pool_Manager]"));
    EXPECT_FALSE(none->enabled());
    EXPECT_EQ(none->Spawn(0, "Grass", Vector3::zero(), engine::Quaternion::identity(), nullptr), nullptr);
    engine::Object::DestroyImmediate(none->gameObject());
  }
  auto* m = Make<DivotDecalPoolManager>(engine::MakePrefab("Bare", [](GameObject& root) {
    root.AddComponent<PoolDecalFadeout>();
  }));
  // The fifteenth spawn takes slot 14 and so retires slot 0, the one checked below.
  for (int i = 0; i < 15; ++i) Spawn(*m);
  Frames(10, 1.0f);
  EXPECT_TRUE(Active(*m, 0));  // its fade has no renderer: nothing hides it
}

}  // namespace
}  // namespace Talvik::Test
