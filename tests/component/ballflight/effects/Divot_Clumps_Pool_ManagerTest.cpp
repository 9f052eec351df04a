/*
 * Checks the pool of fifteen thrown clumps: how shape and surface numbers choose mesh and
 * material, how throws repeat from run to run, and how sinking ends, either cut short by reuse or
 * by hiding the clump. Make builds an active manager with three shapes and two materials, and
 * Spawn throws one clump through it. The launch counter belongs to the class rather than to a
 * manager, so Make resets it to keep tests independent of their order.
 */
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/effects/DivotProjectile.h"
#include "src/ballflight/effects/PoolSink.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Features::Effects::Divot_Clumps_Pool_Manager;
using Features::Effects::DivotProjectile;
using Features::Effects::PoolSink;

// A clump object: a LOD group over one renderer whose mesh carries the shape's name.
engine::PrefabRef Shape(const std::string& name) {
  return engine::MakePrefab(name, [name](GameObject& root) {
    GameObject* lod0 = GameObject::Create("LOD0", root.transform());
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 0.1f}});
    const int tris[] = {0, 2, 1};
    mesh->SetTriangles(tris, 0);
    lod0->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = lod0->AddComponent<engine::MeshRenderer>();
    root.AddComponent<engine::LODGroup>()->SetLODs({engine::LOD(0.01f, {engine::Ref<engine::Renderer>(r)})});
  });
}

std::shared_ptr<engine::Material> Mat(const char* name) {
  auto m = std::make_shared<engine::Material>("Unlit/Color");
  m->SetName(name);
  return m;
}

class ClumpsTest : public ComponentTest {
 protected:
  Divot_Clumps_Pool_Manager* Make() {
    Divot_Clumps_Pool_Manager::ResetSeedCounter();
    GameObject* go = GameObject::Create("Clumps");
    // Shapes and materials are assigned while the object is inactive, so activation sees the full
    // set.
    go->SetActive(false);
    auto* m = go->AddComponent<Divot_Clumps_Pool_Manager>();
    m->basePrefab = Shape("Base");
    m->clumpShapes = {Shape("ShapeA"), Shape("ShapeB"), Shape("ShapeC")};
    m->grassMat = Mat("grass");
    m->wildsMat = Mat("wilds");
    go->SetActive(true);
    thrower = GameObject::Create("Direction");
    return m;
  }
  DivotProjectile* Spawn(Divot_Clumps_Pool_Manager& m, int shape = 0, float type = 0) {
    return m.SpawnDivot(shape, type, "Grass", Vector3(0, 1, 0), thrower->transform(), engine::Quaternion::identity(),
                        {4, 6}, nullptr);
  }
  static std::string MeshName(const DivotProjectile& p) {
    return p.GetComponentInChildren<engine::MeshFilter>(true)->sharedMesh()->name();
  }
  GameObject* thrower = nullptr;
};

TEST_F(ClumpsTest, ShapeIsClampedAndTheMaterialFollowsTheSurface) {
  auto* m = Make();
  ASSERT_EQ(m->pool().size(), 15u);
  // Shape 8 lies past the last index, 2, and is clamped to ShapeC; the -2 further down is clamped
  // to ShapeA.
  DivotProjectile* p = Spawn(*m, 8, 1);
  ASSERT_TRUE(p);
  EXPECT_EQ(MeshName(*p), "ShapeC");
  EXPECT_EQ(p->GetComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial()->name(), "wilds");
  EXPECT_EQ(m->ClumpMaterial(2)->name(), "wilds");  // bunker gives wilds for clumps
  EXPECT_EQ(m->ClumpMaterial(-1)->name(), "grass");
  // NaN gives wilds here but grass in the decal pool, so the two lookups cannot be swapped for
  // each other.
  EXPECT_EQ(m->ClumpMaterial(NAN)->name(), "wilds");
  m->wildsMat.reset();
  EXPECT_EQ(m->ClumpMaterial(1)->name(), "grass");
  EXPECT_EQ(MeshName(*Spawn(*m, -2)), "ShapeA");
}

TEST_F(ClumpsTest, LaunchNumbersSeedTheThrowSoRunsRepeat) {
  std::vector<Vector3> runs[2];
  // Make puts the counter back to 0, so both runs throw with the same three launch numbers and
  // must match exactly. Without the reset the second run would carry on from 3.
  for (auto& run : runs) {
    auto* m = Make();
    for (int i = 0; i < 3; ++i) run.push_back(Spawn(*m)->rb->velocity());
    EXPECT_EQ(Divot_Clumps_Pool_Manager::SeedCounter(), 3);
    engine::Object::DestroyImmediate(m->gameObject());
  }
  EXPECT_EQ(runs[0], runs[1]);
  // The counter moves on with each launch, so two throws in one run must differ.
  EXPECT_NE(runs[0][0], runs[0][1]);
  // Spawn passes {4, 6} as the speed range, and the velocity is read before any frame runs, so its
  // length has to lie within those bounds.
  float speed = runs[0][0].magnitude();
  EXPECT_GE(speed, 4.0f);
  EXPECT_LE(speed, 6.0f);
}

TEST_F(ClumpsTest, SixteenthSpawnReusesTheOldestWithoutItsSinkDraggingIt) {
  auto* m = Make();
  m->projectileSettleDelay = 0.0f;
  std::vector<DivotProjectile*> thrown;
  // Fifteen throws occupy every entry, so the next one has to take back thrown[0].
  for (int i = 0; i < 15; ++i) thrown.push_back(Spawn(*m));
  for (const auto& e : m->pool()) EXPECT_TRUE(e.go->activeSelf());
  // The oldest is sinking when the sixteenth comes.
  thrown[0]->sink->StartSink();
  // One frame gets the sink under way, so the reuse has to interrupt it in progress.
  Frames(1, 0.1f);
  DivotProjectile* again = Spawn(*m);
  EXPECT_EQ(again, thrown[0]);
  EXPECT_FALSE(again->sink->IsSinking());
  // These frames add up to 4 s. Had the old sink survived the reuse, it would have finished by now
  // and hidden the clump.
  Frames(40, 0.1f);  // longer than a sink
  EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(ClumpsTest, ClumpWithoutShadowWarnsAndStillSinksAway) {
  auto* m = Make();
  DivotProjectile* p = Spawn(*m);
  // With both delays at zero, Launch goes straight on to the sink, which is why IsSinking is
  // already true when it returns.
  p->settleDelay = 0.0f;
  p->fadeDelay = 0.0f;
  p->sink->Configure(0.0f, 0.3f);  // counts as 0.01 s: one frame
  engine::LogCapture capture;
  // Launch is called directly for a second throw, because the one made by Spawn ran before the
  // delays were changed and before the log capture opened.
  p->Launch(Vector3(0, 1, 0), thrower->transform(), engine::Quaternion::identity(), {4, 6}, 7);
  EXPECT_TRUE(capture.Contains("[DebugProjectile] ShadowMeshPlacement missing."));
  EXPECT_TRUE(p->sink->IsSinking());
  // A single 0.02 s frame outlasts the 0.01 s sink, and its end deactivates the clump.
  Frames(1, 0.02f);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Talvik::Test
