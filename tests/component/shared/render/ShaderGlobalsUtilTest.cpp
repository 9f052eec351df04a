/*
 * Checks what the shader globals setters leave in the shared store, without looking at the
 * engine's own globals. Each test calls a setter and then reads the store by property id or
 * keyword name. The first test starts a scene to see the start-up hook fill in the defaults; the
 * others work on a store that the fixture has just emptied. The save and restore pairs, the
 * packing of positions into vectors and the link to the distance unit setting are covered here
 * too.
 */
#include "src/shared/render/ShaderGlobalsUtil.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Runtime.h"
#include "src/scenes/Scenes.h"
#include "src/shared/settings/Measurement.h"
#include "component/ComponentFixture.h"

namespace Talvik::Test {
namespace {

using Shared::ShaderGlobalsStore;
using Shared::ShaderGlobalsUtil;
using G = ShaderGlobalsUtil;

ShaderGlobalsStore& Store() { return ShaderGlobalsStore::Instance(); }

// Compares all four components, so a setter that writes into a component it should leave alone is
// caught as well.
void ExpectVector(const engine::Vector4& v, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.w, w);
}

// Empties the store before each test, so HasValue and the keyword checks see just what the test
// wrote. The distance unit is shared state outside the store, so TearDown sets it back to meters
// as well as resetting the globals.
class ShaderGlobalsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Store().ClearValues();
  }
  void TearDown() override {
    Shared::Measurement::SetDistanceUnitType(Shared::DistanceUnitType::Meters);
    G::ResetToStartup();
    ComponentTest::TearDown();
  }
};

TEST_F(ShaderGlobalsTest, StartupHookAppliesTheDefaults) {
  Scenes::RegisterAll();
  G::ResetToStartup();
  Store().ClearValues();  // only the hook may bring them back
  ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));

  ExpectVector(Store().GetVector(G::WindVector), 1, 0, 0, 0);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::WindSpeed), 5.0f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::MaxEffectAtWindSpeed), 10.0f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::WindMovementSpeed), 1.0f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::WindMovementScale), 0.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::WindMovementAmplitude), 1.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::WindDirectionalAmplitude), 2.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::ShadowWindStrength), 0.35f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::ShadowWindSpeed), 0.5f);
  // The three shadow channels share the default of 1, so a loop over their ids is enough.
  for (int id : {G::ShadowBakingChannelRed, G::ShadowBakingChannelGreen, G::ShadowBakingChannelBlue})
    EXPECT_FLOAT_EQ(Store().GetFloat(id), 1.0f);
  EXPECT_TRUE(Store().IsKeywordEnabled("_DISTANCE_UNIT_METRIC"));
  // Properties without a default keep the renderer's initial value.
  EXPECT_FALSE(Store().HasValue(G::ShotTargetAlpha));
  EXPECT_FALSE(Store().IsKeywordEnabled("_GRIDENABLED"));
}

TEST_F(ShaderGlobalsTest, IdsAreResolvedOncePerNameInTheStore) {
  // Looking up a name the store already knows must return the id held in the constant, not create
  // a new one.
  EXPECT_EQ(Store().PropertyToID("WindSpeed"), G::WindSpeed);
  EXPECT_EQ(Store().PropertyName(G::ShadowColor), "_GlobalShadowColor");
  EXPECT_EQ(Store().PropertyName(G::UberTalvikDisableGarinId), "_talvikDisableGrain");
  // Registering a known name a second time gives back its existing id, so ids held elsewhere stay
  // valid.
  EXPECT_EQ(G::RegisterProperty("_pin_position", G::PropertyType::Vector), G::PinPosition);
  // Only the relative order of these ids is fixed here, not their numbers.
  EXPECT_LT(G::PerInstanceBlobShadowContribution, G::OceanDirection);
  EXPECT_LT(G::OceanDirection, G::ScoreRingsOpacity);
}

TEST_F(ShaderGlobalsTest, DistanceUnitChangesFollowTheMetricKeyword) {
  // This test starts no scene, so it asks for the setup itself before it changes the unit.
  G::EnsureSetUp();
  // Only meters switches the metric keyword on; yards and feet both switch it off.
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Yards);
  EXPECT_FALSE(Store().IsKeywordEnabled(G::DistanceUnitMetricKeyword));
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Meters);
  EXPECT_TRUE(Store().IsKeywordEnabled(G::DistanceUnitMetricKeyword));
  Shared::Measurement::UpdateDistanceUnitType(Shared::DistanceUnitType::Feet);
  EXPECT_FALSE(Store().IsKeywordEnabled(G::DistanceUnitMetricKeyword));
}

TEST_F(ShaderGlobalsTest, VectorSettersPackTheirComponents) {
  // Two setters share one vector: the clearance goes to y, while the shadow vector fills x and z
  // with its direction and w with its magnitude. Direction (0.5, 0.8), magnitude 2 and clearance 3
  // thus give (0.5, 3, 0.8, 2).
  G::SetFlagClearance(3.0f);
  G::SetFlagShadowVector({0.5f, 0.8f}, 2.0f);
  ExpectVector(Store().GetVector(G::FlagShadowDirMag), 0.5f, 3.0f, 0.8f, 2.0f);
  G::SetFlagClearance(4.0f);  // leaves x, z and w
  ExpectVector(Store().GetVector(G::FlagShadowDirMag), 0.5f, 4.0f, 0.8f, 2.0f);

  G::SetShotTargetPosition({10, 4, -7});
  ExpectVector(Store().GetVector(G::ShotTargetPosition), 10, -7, 0, 0);
  // The height 4 was never stored, so reading the position back gives y = 0 and not the value that
  // was set.
  engine::Vector3 back = G::GetShotTargetPosition();
  EXPECT_EQ(back, engine::Vector3(10, 0, -7));

  // Packed like the shot target: (3, 9, 5) becomes (3, 5). The pin below differs and keeps all
  // three components in their places.
  G::SetTeeboxPosition({3, 9, 5});
  ExpectVector(Store().GetVector(G::TeePosition), 3, 5, 0, 0);
  G::SetPinPosition({1, 2, 3});
  ExpectVector(Store().GetVector(G::PinPosition), 1, 2, 3, 0);
  G::SetGridOffset({6, 7});
  ExpectVector(Store().GetVector(G::GridOffset), 6, 7, 0, 0);

  // One switch sets both the vignette and the grain property, each as the integer 1.
  G::SetPostProcessSnapshotMode(true);
  EXPECT_EQ(Store().GetInt(G::UberTalvikDisableVignetteId), 1);
  EXPECT_EQ(Store().GetInt(G::UberTalvikDisableGarinId), 1);
  G::SetScoringRingAlphas(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::SmallRingOuterAlpha), 0.4f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::ChipScoredAlpha), 0.6f);
}

TEST_F(ShaderGlobalsTest, SaveAndRestoreSlots) {
  G::SetScoringRingsEnabled(true);
  // Enabling the rings gives an opacity of 1, so scaling by a half leaves 0.5 and the restore
  // brings back 1.
  G::TemporarilyScaleScoringRingsOpacity(0.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat(G::ScoreRingsOpacity), 0.5f);
  G::RestoreScoringRingsOpacity();
  EXPECT_FLOAT_EQ(Store().GetFloat(G::ScoreRingsOpacity), 1.0f);

  // One slot: a second save before the restore brings back the value just before it.
  G::TemporarilyScaleScoringRingsOpacity(0.5f);
  // The opacity goes from 1 to 0.5 and then to 0.25. The second call saves 0.5 over the saved 1,
  // so the restore ends at 0.5 and the first value is lost.
  G::TemporarilyScaleScoringRingsOpacity(0.5f);
  G::RestoreScoringRingsOpacity();
  EXPECT_FLOAT_EQ(Store().GetFloat(G::ScoreRingsOpacity), 0.5f);

  G::SetEnvironmentalDitheringEnabled(true);
  // Saves the status that was on before switching it off, which is what the restore below brings
  // back.
  G::TemporarilySetDitheringStatus(false);
  EXPECT_FALSE(Store().IsKeywordEnabled(G::EnvironmentalDitheringKeyword));
  G::RestoreDitheringStatus();
  EXPECT_TRUE(Store().IsKeywordEnabled(G::EnvironmentalDitheringKeyword));

  // The height is 0 because the store does not keep it; any other y would not compare equal after
  // the round trip.
  G::SetShotTargetPosition({1, 0, 2});
  G::CacheShotTargetPosition();
  G::SetShotTargetPosition({5, 0, 5});
  G::RestoreShotTargetCachedPosition();
  EXPECT_EQ(G::GetShotTargetPosition(), engine::Vector3(1, 0, 2));
}

TEST_F(ShaderGlobalsTest, DitheringSkipsAChangeThatIsAlreadyRight) {
  G::SetEnvironmentalDitheringEnabled(true);
  // An equal version after the second call shows that nothing was written, so the repeated setting
  // causes no new push to the engine.
  auto version = Store().Version();
  G::SetEnvironmentalDitheringEnabled(true);
  EXPECT_EQ(Store().Version(), version);
}

TEST_F(ShaderGlobalsTest, CrossfadeSwitch) {
  G::DisableCrossfade();
  // Compared exactly, because EXPECT_FLOAT_EQ allows a few units in the last place and would
  // accept 0 for the smallest positive float. The next line rules out zero outright.
  EXPECT_EQ(Store().LodCrossFadeAnimationDuration(), std::numeric_limits<float>::denorm_min());
  EXPECT_GT(Store().LodCrossFadeAnimationDuration(), 0.0f);
  G::EnableCrossfade();
  EXPECT_FLOAT_EQ(Store().LodCrossFadeAnimationDuration(), 0.3f);
}

// Takes the place of a material property block and offers the one method SetParticleAlpha needs.
// The id starts at -1, so a call that never reaches the block makes the test fail.
struct RecordingBlock {
  int id = -1;
  std::vector<float> values;
  // The span is only a view of the caller's array, so the values are copied for the later
  // comparison.
  void SetFloatArray(int i, std::span<const float> v) { id = i, values.assign(v.begin(), v.end()); }
};

TEST_F(ShaderGlobalsTest, ParticleAlphaGoesOnTheGivenBlockOnly) {
  RecordingBlock block;
  const float alphas[] = {0.25f, 0.75f};
  G::SetParticleAlpha(block, alphas);
  EXPECT_EQ(block.id, G::ParticleAlpha);
  EXPECT_EQ(block.values, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_FALSE(Store().HasValue(G::ParticleAlpha));
}

}  // namespace
}  // namespace Talvik::Test
