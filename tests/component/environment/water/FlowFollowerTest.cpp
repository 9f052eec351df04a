/*
 * Follows water flow from a published texture to the particle followers that react to it.
 * PublishFlow sets the global texture, scale and offset; the manager samples them for its
 * followers in one compute dispatch, and the results come back in a later frame through an
 * asynchronous readback. Until a frame has run, a follower has no sample. Rock lookup, the rock
 * cache and the random parameters are tested on the same two classes.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "src/environment/water/FlowManager.h"
#include "src/environment/water/FlowVFXFollower.h"
#include "src/environment/water/RocksWithWater.h"
#include "src/environment/water/WaterTemplates.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "component/environment/water/WaterFixture.h"

namespace Talvik::Test {
namespace {

using Features::Water::FlowManager;
using Features::Water::FlowVFXFollower;
using Features::Water::WaterTemplates;
using engine::Vector3;

class FlowTest : public WaterTest {
 protected:
  // A sea 200 m across centred on the origin whose flow is `flow` everywhere.
  void PublishFlow(engine::Vector2 flow) {
    engine::RenderTextureDescriptor d;
    d.width = d.height = 8, d.colorFormat = engine::RenderTextureFormat::ARGBHalf, d.enableRandomWrite = true;
    auto rt = std::make_shared<engine::RenderTexture>(d);
    rt->Create();
    std::vector<float> t(8 * 8 * 4);
    // Each component from -1 to 1 is stored as 0 to 1, so a flow of (1, 0) is written as 1.0 and
    // 0.5. The step of 4 goes from texel to texel and leaves blue and alpha at 0.
    for (std::size_t i = 0; i < t.size(); i += 4) t[i] = 0.5f + 0.5f * flow.x, t[i + 1] = 0.5f + 0.5f * flow.y;
    engine::Graphics::device().WriteTexels(*rt, t);
    Shared::ShaderGlobalsUtil::SetOceanFlowTexture(rt);
    // Texture coordinate = world * scale + offset: x = -100 gives 0, x = 0 gives 0.5 and x = 100
    // gives 1.
    Shared::ShaderGlobalsUtil::SetOceanScale(1.0f / 200.0f);
    Shared::ShaderGlobalsUtil::SetOceanOffset({0.5f, 0.5f, 0, 0});
  }
  FlowManager* MakeManager() {
    // Must come before the load below, which finds the manager by its template path.
    WaterTemplates::RegisterAll();
    auto* go = engine::Instantiate(engine::Resources::Load(WaterTemplates::FlowManagerPath));
    auto* m = go->GetComponent<FlowManager>();
    // Off, so that frames run by a test do not draw new random parameters; the refresh test turns
    // it on again.
    m->refreshParamsPeriodically = false;
    return m;
  }
  // The follower sits on the child emitter, while position and yaw belong to the named root. To
  // move or destroy the whole feature, go through the parent of the returned component.
  static FlowVFXFollower* MakeFollower(Vector3 at, const std::string& name = "Spray") {
    auto* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    auto* emitter = engine::GameObject::Create("Emitter", root->transform());
    emitter->AddComponent<engine::ParticleSystem>();
    return emitter->AddComponent<FlowVFXFollower>();
  }
  static engine::MeshRenderer* Rock(Vector3 at) {
    auto* r = Flat("Rock", nullptr, -0.5f, -0.5f, 0.5f, 0.5f, Shared::Layers::RockLayerName);
    r->transform()->SetPosition(at);
    return r;
  }
};

TEST_F(FlowTest, OneDispatchCoversEveryFollowerInGroupsOfTheThreadGroupSize) {
  PublishFlow({1, 0});
  auto* m = MakeManager();
  struct Case {
    // Groups are followers divided by group size, rounded up: 65 / 64 needs 2 and 130 / 64 needs
    // 3. A size of 0 falls back to 64, so 130 again needs 3.
    int followers, groupSize, groups;
  } cases[] = {{1, 64, 1}, {64, 64, 1}, {65, 64, 2}, {130, 64, 3}, {130, 0, 3}};
  // Followers stay from case to case and only the missing ones are added, so the cases must be
  // listed by rising count.
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.followers);
    while (made < c.followers) MakeFollower({static_cast<float>(made++), 0, 0});
    m->threadGroupSize = c.groupSize;
    // A new capture for each case, so a warning from another case cannot be mistaken for this
    // one's.
    engine::LogCapture log;
    m->SampleAllOnce();
    EXPECT_EQ(m->consumerCount(), c.followers);
    EXPECT_EQ(m->lastGroupCount(), c.groups);
    EXPECT_EQ(log.ContainsSubstring("threadGroupSize 0 is below 1; using 64"), c.groupSize == 0);
  }
}

TEST_F(FlowTest, ResultsGoToTheFollowersSampledEvenWhenTheListChangesBeforeTheyArrive) {
  PublishFlow({1, 0});
  auto* a = MakeFollower({0, 0, 0}, "A");
  auto* b = MakeFollower({5, 0, 0}, "B");
  auto* m = MakeManager();
  Frames(1);  // the manager's start registers both
  auto* c = MakeFollower({10, 0, 0}, "C");
  m->SampleAllOnce();  // samples a, b and c
  // One request carries the whole batch, however many followers it covers.
  EXPECT_EQ(engine::AsyncGPUReadback::pendingCount(), 1);
  // Destroys the root of B while its result is still on the way. A and C must get their own values
  // even though the entry between them is gone.
  engine::Object::DestroyImmediate(b->gameObject()->transform()->parent()->gameObject());
  auto* d = MakeFollower({15, 0, 0}, "D");
  m->Register(d);
  EXPECT_FALSE(a->hasSample());
  Frames(1);
  EXPECT_TRUE(a->hasSample());
  EXPECT_TRUE(c->hasSample());
  EXPECT_FALSE(d->hasSample());  // not sampled: no result of someone else's
  EXPECT_EQ(engine::AsyncGPUReadback::pendingCount(), 0);
  // A manager gone before the results arrive drops them.
  m->SampleAllOnce();
  auto* e = MakeFollower({20, 0, 0}, "E");
  m->Register(e);
  engine::Object::DestroyImmediate(m->gameObject());
  Frames(1);
  EXPECT_FALSE(e->hasSample());
}

TEST_F(FlowTest, FollowersLeanIntoTheFlowAndDripAheadByItsStrength) {
  struct Case {
    engine::Vector2 flow;
    float mag, align;
    bool sample;
    // Leaning is set by alignPercent: 50 gives 45 degrees, and 150 is held to 100 and gives 90.
    // The drip distance is 3 times the magnitude, so 0.5 gives 1.5.
    float leanDegrees, drip;
  } cases[] = {
      {{0, 0}, 0.0f, 100, false, 0, 0},     // no direction: baseline kept, drip at the follower
      {{1, 0}, 0.5f, 50, true, 45, 1.5f},   // half strength: half the drip distance
      {{1, 0}, 1.0f, 150, true, 90, 3.0f},  // 150 % counts as 100 %
      {{0, 1}, 0.005f, 100, true, 0, 0.015f},  // below minFlowToAffect: no lean
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    auto* f = MakeFollower({10, 2, 10});
    // A drip worked out in the parent's frame would be turned by 30 degrees, and the last check
    // would see 3 * cos 30 = 2.6 instead of 3.
    f->transform()->parent()->SetEulerAngles({0, 30, 0});  // the placed feature's own yaw
    f->alignPercent = c.align;
    f->OnFlowSample(c.flow, c.mag);
    EXPECT_EQ(f->hasSample(), c.sample);
    Vector3 up = f->transform()->up();
    EXPECT_NEAR(engine::Vector3::Angle(up, Vector3::up()), c.leanDegrees, 0.05f);
    if (c.leanDegrees > 0) EXPECT_GT(Vector3::Dot(up, Vector3(c.flow.x, 0, c.flow.y)), 0.0f);
    Vector3 drip = f->DripPoint() - f->transform()->position();
    EXPECT_NEAR(drip.magnitude(), c.drip, 1e-4f);
    // The length is already checked, so an equal dot product with the unit flow means the drip
    // points straight along it. Without a sample there is no direction to compare.
    if (c.sample) EXPECT_NEAR(Vector3::Dot(drip, Vector3(c.flow.x, 0, c.flow.y)), c.drip, 1e-4f);
  }
}

TEST_F(FlowTest, NearbyRocksAreTakenToTheRadiusAndTheCapAndWetted) {
  // Exactly on the radius still counts; the next rock, 0.01 farther out, does not.
  auto* edge = Rock({6, 0, 0});
  Rock({6.01f, 0, 0});
  std::vector<engine::MeshRenderer*> many;
  // These run from z = 0 to 2.95, all inside the radius, and make 61 together with the edge rock.
  for (int i = 0; i < 60; ++i) many.push_back(Rock({0, 0, static_cast<float>(i) * 0.05f}));
  auto* m = MakeManager();
  Frames(1);
  std::vector<engine::Ref<engine::Renderer>> out;
  EXPECT_EQ(m->GetNearby({0, 0, 0}, 6.0f, 1000, out), 61);
  // The rock on the rim gets 1 and not 6, so the stored distance is not in world units.
  EXPECT_FLOAT_EQ(edge->GetComponent<Features::Water::RocksWithWater>()->distance, 1.0f);
  // The cap cuts the list without sorting by distance: the edge rock is the farthest, yet it stays
  // because it was made first.
  EXPECT_EQ(m->GetNearby({0, 0, 0}, 6.0f, 55, out), 55);
  EXPECT_EQ(out.front().get(), edge);  // cache order
  // A radius of 0 finds nothing, even though the first of the many rocks lies right at the centre.
  EXPECT_EQ(m->GetNearby({0, 0, 0}, 0.0f, 55, out), 0);

  // A follower over the rocks gives them the rock-water material with their splash data.
  auto* f = MakeFollower({0, 0, 0});
  f->GetRocks(m->RockWaterMaterial);
  EXPECT_EQ(static_cast<int>(f->rocks().size()), 55);
  EXPECT_EQ(many[3]->sharedMaterial(), m->RockWaterMaterial);
  engine::MaterialPropertyBlock block;
  many[3]->GetPropertyBlock(block);
  // Rock 3 stands at z = 3 * 0.05 = 0.15.
  EXPECT_NEAR(block.GetVector(engine::Shader::PropertyToID("_RockCenter")).z, 0.15f, 1e-5f);
  EXPECT_TRUE(f->replaying());
  engine::LogCapture log;
  // Without a material the call logs a message and returns.
  f->GetRocks(nullptr);
  EXPECT_TRUE(log.Contains("MaterialTicker: No targetMat assigned."));
}

TEST_F(FlowTest, AHoleLoadedLaterFindsItsOwnRocks) {
  auto* m = MakeManager();
  Frames(1);
  // The scene held no rocks when the cache was first built, so a count of 1 later can only come
  // from a rebuild.
  EXPECT_EQ(FlowManager::cachedRockCount(), 0);
  Rock({1, 0, 0});
  m->SampleAllOnce();  // a new start: the cache is built again
  EXPECT_EQ(FlowManager::cachedRockCount(), 1);
}

TEST_F(FlowTest, ParametersAreRandomizedOnRegistrationAndAtTheRefreshInterval) {
  auto* f = MakeFollower({0, 0, 0});
  auto* m = MakeManager();
  m->refreshParamsPeriodically = true;
  m->paramRefreshIntervalSeconds = 0.0f;  // counts as 0.05 s
  Frames(1);
  EXPECT_GE(f->alignPercent, 50.0f);
  EXPECT_LE(f->alignPercent, 100.0f);
  EXPECT_GE(f->startSizeRange.x, 0.2f);
  EXPECT_LE(f->startSizeRange.x, 0.8f);
  EXPECT_GE(f->lifetimeRange.y, f->lifetimeRange.x);
  // A copy, because the refresh overwrites the follower's own range.
  engine::Vector2 before = f->lifetimeRange;
  Frames(4, 0.02f);  // 0.08 s: one refresh
  EXPECT_NE(f->lifetimeRange.x, before.x);
}

}  // namespace
}  // namespace Talvik::Test
