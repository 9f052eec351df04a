// The component's shader globals reach the engine's once per frame, before rendering.
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/Runtime.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "src/scenes/Scenes.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Test {
namespace {

using Shared::ShaderGlobalsStore;
using G = Shared::ShaderGlobalsUtil;
using engine::Shader;

// Both the setters and the test go through this one shared instance, so whatever a test writes
// here stays until something clears it.
ShaderGlobalsStore& Store() { return ShaderGlobalsStore::Instance(); }

// Starts each test from the same state: engine globals and store are both reset, the first scene
// is started, and one frame is run.
class ShaderGlobalsPushTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Shader::ResetGlobals();
    G::ResetToStartup();
    Scenes::RegisterAll();
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
    // The first frame carries the start-up defaults into the engine, so a test can tell its own
    // later writes from them.
    Frame();
  }
  // The store and the engine's globals are static state that outlives the fixture, so both are put
  // back for the tests that follow.
  void TearDown() override {
    G::ResetToStartup();
    Shader::ResetGlobals();
    ComponentTest::TearDown();
  }
  static void Frame() { engine::Runtime::Frame(1.0f / 60.0f); }
};

TEST_F(ShaderGlobalsPushTest, StoreWritesAreSeenByTheShadersAfterTheNextFrameNotBefore) {
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindSpeed"), 5.0f);  // the start-up defaults
  EXPECT_TRUE(Shader::IsKeywordEnabled("_DISTANCE_UNIT_METRIC"));

  G::SetSeaLevel(-3.5f);
  G::SetShotTargetPosition({10, 4, -7});
  G::SetScoringRingAlphas(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
  G::SetShadowTint(engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
  G::SetPostProcessSnapshotMode(true);
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  G::SetOceanFlowTexture(texture);
  G::SetMetricUnitsEnabled(false);
  G::SetGreenReadingGridEnabled(true);
  // No frame has run since the setters, so the engine still shows 0 and the metric keyword,
  // although the store already holds the new values.
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), 0.0f);
  EXPECT_TRUE(Shader::IsKeywordEnabled("_DISTANCE_UNIT_METRIC"));

  Frame();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), -3.5f);
  // The position (10, 4, -7) arrives as a ground position: world x goes to x, world z to y, and
  // the height 4 is dropped.
  const engine::Vector4 target = Shader::GetGlobalVector("_shot_target_position");
  EXPECT_FLOAT_EQ(target.x, 10.0f);
  EXPECT_FLOAT_EQ(target.y, -7.0f);
  // Checks the fourth and the sixth of the six alphas, which would show arguments passed in the
  // wrong order.
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SmallRingOuterAlpha"), 0.4f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ChipScoredAlpha"), 0.6f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalColor("_GlobalShadowColor").b, 0.75f);
  EXPECT_EQ(Shader::GetGlobalInt("_talvikDisableVignette"), 1);
  EXPECT_EQ(Shader::GetGlobalTexture("_oceanFlow"), texture);
  EXPECT_FALSE(Shader::IsKeywordEnabled("_DISTANCE_UNIT_METRIC"));
  EXPECT_TRUE(Shader::IsKeywordEnabled("_GRIDENABLED"));

  // A second round shows that switching a keyword off also reaches the engine, not just switching
  // it on.
  G::SetGreenReadingGridEnabled(false);
  G::SetSeaLevel(2.0f);
  Frame();
  EXPECT_FALSE(Shader::IsKeywordEnabled("_GRIDENABLED"));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), 2.0f);
}

TEST_F(ShaderGlobalsPushTest, UnchangedStoreLeavesTheEngineAloneAndForgottenValuesGoBackToZero) {
  G::SetSeaLevel(4.0f);
  Frame();
  // Written straight into the engine by someone else: an unchanged store does not undo it.
  Shader::SetGlobalFloat("SeaLevel", 9.0f);
  Frame();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), 9.0f);
  // The next change of the store brings its values back, reset engine globals included.
  Shader::ResetGlobals();
  // This changes a different property, yet the sea level of 4 and the metric keyword come back as
  // well: a push writes the whole store, not just what changed.
  G::SetBlobShadowStrength(0.5f);
  Frame();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), 4.0f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlobShadowStrength"), 0.5f);
  EXPECT_TRUE(Shader::IsKeywordEnabled("_DISTANCE_UNIT_METRIC"));

  // Forgotten values are not simply left alone in the engine: the next frame must write 0 and
  // switch the keyword off.
  Store().ClearValues();
  Frame();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeaLevel"), 0.0f);
  EXPECT_FALSE(Shader::IsKeywordEnabled("_DISTANCE_UNIT_METRIC"));
}

TEST_F(ShaderGlobalsPushTest, CrossFadeSwitchReachesTheLevelOfDetailGroups) {
  G::DisableCrossfade();
  Frame();
  // The disabled duration is tiny but above zero, so the test sets an upper bound instead of
  // comparing with 0.
  EXPECT_LT(engine::LODGroup::crossFadeAnimationDuration, 1e-30f);
  G::EnableCrossfade();
  Frame();
  EXPECT_FLOAT_EQ(engine::LODGroup::crossFadeAnimationDuration, 0.3f);
}

}  // namespace
}  // namespace Talvik::Test
