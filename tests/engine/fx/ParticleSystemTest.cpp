/*
 * Steps particle systems through Simulate and checks bursts, looping, the particle cap, control of
 * children and the quads built for the camera. Make gives a test an active system that is not yet
 * playing. Emit records, clock and runtime are static state, so the setup resets them before a
 * test.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Shutdown();
    Time::Reset();
    ParticleSystem::ClearEmitRecords();
  }
  void TearDown() override { Runtime::Shutdown(); }
  // Adds the component while the object is inactive and turns playOnAwake off before activating
  // it, so activation does not start playback. Without a parent the object is created by name
  // alone.
  static ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, OneShotBurstLivesItsLifetimeThenDies) {
  ParticleSystem* ps = Make("Dust");
  ps->main.startLifetime = MinMaxCurve(0.5f);
  ps->main.startSize = MinMaxCurve(0.1f, 0.3f);
  ps->main.duration = 0.2f;
  ps->emission.burstCount = 12;
  ps->transform()->SetPosition(Vector3(3, 0, 4));
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  EXPECT_TRUE(ps->IsAlive());  // nothing emitted yet, but the burst is to come
  ps->Simulate(0.1f);
  // The whole burst comes out in the first step, not spread over the duration.
  EXPECT_EQ(ps->particleCount(), 12);
  for (const auto& p : ps->particles()) {
    EXPECT_GE(p.startSize, 0.1f);
    EXPECT_LE(p.startSize, 0.3f);
  }
  // One burst leaves one record, not one per particle, with the name and position of the emitter.
  ASSERT_EQ(ParticleSystem::EmitRecords().size(), 1u);
  EXPECT_EQ(ParticleSystem::EmitRecords()[0].objectName, "Dust");
  EXPECT_EQ(ParticleSystem::EmitRecords()[0].position, Vector3(3, 0, 4));
  // The clock is at 0.3 s: the 0.2 s duration is over, but the particles live 0.5 s and keep the
  // system alive.
  ps->Simulate(0.2f);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_FALSE(ps->isEmitting());
  // At 0.6 s the particles have outlived their 0.5 s, and with no emission to come the system is
  // dead.
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(ParticleSystem::EmitRecords().size(), 1u);
}

TEST_F(ParticleSystemTest, LoopKeepsEmittingAndARestartDropsTheEmitterTime) {
  ParticleSystem* ps = Make("Spray");
  ps->main.loop = true;
  ps->main.duration = 1.0f;
  ps->main.startLifetime = MinMaxCurve(0.25f);
  ps->emission.rateOverTime = 20.0f;
  ps->Play();
  // 150 steps of 0.02 s are 3 s, three rounds of the 1 s loop.
  for (int i = 0; i < 150; ++i) ps->Simulate(0.02f);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_GT(ps->particleCount(), 0);
  // About 5 are alive at a time; the bound of 6 leaves room for one more at a step's edge.
  EXPECT_LE(ps->particleCount(), 6);  // 20/s living 0.25 s
  EXPECT_LT(ps->time(), 1.0f);  // wrapped each second
  // After 3 s the clock may sit right on the wrap, so a small step moves it off zero before the
  // check.
  ps->Simulate(0.01f);
  EXPECT_GT(ps->time(), 0.0f);
  // Stop ends the emission and Clear drops the living particles; after both the system is dead
  // without waiting out a lifetime.
  ps->Stop();
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildrenAndEmitRespectsTheCap) {
  ParticleSystem* parent = Make("Group");
  ParticleSystem* child = Make("Leaves", parent->transform());
  child->main.startLifetime = MinMaxCurve(1.0f);
  child->main.maxParticles = 5;
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  // Eight are asked for, but only the 5 that fit under maxParticles are made.
  child->Emit(8);
  EXPECT_EQ(child->particleCount(), 5);
  EXPECT_TRUE(parent->IsAlive(true));
  parent->Stop();
  parent->Clear();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, RendererBuildsCameraFacingQuads) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  camGo->transform()->SetPosition(Vector3(0, 0, -10));
  ParticleSystem* ps = Make("Dust");
  ps->gameObject()->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(
      std::make_shared<Material>("Talvik/ParticleBillboard"));
  ps->main.startSpeed = MinMaxCurve(0.0f);
  ps->main.startSize = MinMaxCurve(2.0f);
  // With no speed and no radius the particle stays at the emitter's origin, so the corners can be
  // predicted.
  ps->shapeRadius = 0.0f;
  ps->Play();
  ps->Emit(1);
  // The frame builds the quad; the test adds no MeshFilter itself.
  Runtime::Frame(0.01f);
  auto* filter = ps->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh());
  const auto& v = filter->sharedMesh()->vertices();
  ASSERT_EQ(v.size(), 4u);
  // A 2 m square across the camera's view, all at the particle's depth.
  for (const auto& p : v) EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  // Vertices 0 and 2 are opposite corners, and a square of side 2 has the diagonal sqrt(4 + 4).
  EXPECT_NEAR((v[2] - v[0]).magnitude(), std::sqrt(8.0f), 1e-4f);
  Bounds b = ps->GetComponent<ParticleSystemRenderer>()->ComputeWorldBounds();
  EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
