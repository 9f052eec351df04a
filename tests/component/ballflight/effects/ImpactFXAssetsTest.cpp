/*
 * Loads the impact-effect settings through ImpactFXAssets and checks the mapping that comes out,
 * then feeds the loader settings it must refuse. The first test runs the set-up in the order the
 * loader relies on: packaged files, mixer groups, effect templates, then the mapping that ties
 * them together. The second writes bad settings text and expects an empty result plus a log
 * message that names the path.
 */
#include "src/ballflight/effects/ImpactFXAssets.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"

namespace Talvik::Test {
namespace {

using Features::Effects::ImpactFXAssets;
using Features::Effects::ImpactFXSO;
using Shared::TerrainType;

class ImpactFXAssetsTest : public ComponentTest {};

TEST_F(ImpactFXAssetsTest, ShippedSetsCoverTheBiomesWithTheirSoundsTemplatesAndGroups) {
  engine::PackagedFiles::Shutdown();
  engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  engine::AudioMixer mixer("Master");
  mixer.AddGroup("Master", nullptr, "MasterVolume");
  ImpactFXAssets::AddMixerGroups(mixer);
  ImpactFXAssets::RegisterTemplates();
  engine::LogCapture capture;
  auto mappings = ImpactFXAssets::LoadMappings(mixer);
  // The first logged text is attached so that a failed load shows its reason; the empty check
  // keeps front() off an empty list.
  ASSERT_TRUE(mappings) << (capture.Texts().empty() ? "" : capture.Texts().front());
  EXPECT_TRUE(capture.Texts(engine::LogType::Warning).empty());
  for (const char* biome : {"Grassland", "Desert", "Tropical"}) {
    const ImpactFXSO& set = *mappings->GetConfiguration(0, biome);
    ASSERT_TRUE(set.DefaultBallImpactPFX && set.DefaultBallImpactSFX && set.DefaultClubHitSFX) << biome;
    EXPECT_EQ(set.BallImpactAudioMixerGroup, mixer.FindGroup("BallImpact"));
    EXPECT_EQ(set.ClubHitAudioMixerGroup, mixer.FindGroup("ClubHit"));
    const auto* water = ImpactFXSO::FindGroup(set.SpecificBallImpacts, TerrainType::Water);
    ASSERT_TRUE(water && water->PFX && water->SFX) << biome;
    EXPECT_TRUE(ImpactFXSO::FindGroup(set.SpecificClubHits, TerrainType::Green)->SFX) << biome;
  }
  EXPECT_EQ(mappings->GetConfiguration(0, "Desert")->DefaultBallImpactPFX->name(), "SandSpray");
  // Compares the returned pointers, so an unknown biome has to share the Grassland set, not get an
  // equal copy.
  EXPECT_EQ(mappings->GetConfiguration(0, "Unknown biome"), mappings->GetConfiguration(0, "Grassland"));

  // A burst template removes itself after its particles have died out.
  engine::GameObject* dust = engine::Instantiate(engine::Resources::Load("Effects/Dust"));
  ASSERT_TRUE(dust && dust->GetComponent<engine::ParticleSystem>());
  // The Ref turns false once the object is destroyed, while the raw dust pointer dangles after the
  // 200 frames.
  engine::Ref<engine::GameObject> alive(dust);
  Frames(2);
  EXPECT_GT(dust->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  Frames(200);
  EXPECT_FALSE(alive);
}

TEST_F(ImpactFXAssetsTest, BrokenSettingsGiveNoMappingWithAnError) {
  engine::AudioMixer mixer("Master");
  // Three ways to fail: text that does not parse, a default that names an absent set, and sets
  // given as an array.
  for (const char* text : {"not json", R"({"_default": "Missing", "sets": {}})", R"({"sets": []})"}) {
    WritePackaged("settings/fx.json", text);
    engine::LogCapture capture;
    EXPECT_FALSE(ImpactFXAssets::LoadMappings(mixer, "settings/fx.json")) << text;
    EXPECT_TRUE(capture.ContainsSubstring("ImpactFXMappingsSO not loaded from settings/fx.json")) << text;
  }
}

}  // namespace
}  // namespace Talvik::Test
