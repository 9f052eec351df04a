// Choosing and applying the biome look: course id before biome name before the default,
// overrides on the working copy only, the ocean rule by version, and the sun's direction.
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "src/environment/biome/AmbientLightingOverride.h"
#include "src/environment/biome/BiomeSettings.h"
#include "src/environment/holemap/HoleMapLoader.h"

namespace Talvik::Test {
namespace {

using namespace Features::HoleMap;

// Every material is a new object, so tests can tell the base materials from the 2025 ones by
// comparing pointers. Only the fairway gets a name, made from the look's name, as in
// "DesertFairway".
std::shared_ptr<BiomeArchetypeSO> Look(const std::string& name) {
  auto look = std::make_shared<BiomeArchetypeSO>();
  look->SetName(name);
  look->_materials.Fairway = std::make_shared<engine::Material>("Talvik/Terrain");
  look->_materials.Fairway->SetName(name + "Fairway");
  look->_materials.Ocean = std::make_shared<engine::Material>("Talvik/Water");
  look->_materials.Beach = std::make_shared<engine::Material>("Talvik/Terrain");
  look->_oceanCliffOverrides.OceanMaterial2025 = std::make_shared<engine::Material>("Talvik/Water");
  look->_oceanCliffOverrides.BeachMaterial2025 = std::make_shared<engine::Material>("Talvik/Terrain");
  return look;
}

std::shared_ptr<engine::Material> Named(const std::string& name) {
  auto m = std::make_shared<engine::Material>("Talvik/Terrain");
  m->SetName(name);
  return m;
}

class BiomeLookTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Table keys are held by pointer, but the loader is asked with plain ids and names, so keys
    // have to match by value.
    auto mappings = std::make_shared<BiomeMappingsSO>();
    mappings->CourseMappingsTable().Add(std::make_shared<const Shared::CourseMapId>(4711), course);
    mappings->BiomeMappingsTable().Add(std::make_shared<const Shared::BiomeMapId>("Desert"), desert);
    mappings->BiomeMappingsTable().Add(std::make_shared<const Shared::BiomeMapId>("Grassland"), grassland);
    mappings->SetDefault(fallback);
    loader = engine::GameObject::Create("HoleMap")->AddComponent<HoleMapLoader>();
    loader->_biomesMapping = mappings;
    // The table starts empty and is shared with the loader, so a test can add entries after this
    // set-up and the loader will see them.
    overrides = std::make_shared<BiomeOverrideMappingsSO>();
    loader->_overridesMapping = overrides;
  }

  // These are built by member initialisers, before SetUp runs, so the mapping tables can refer to
  // them there.
  std::shared_ptr<BiomeArchetypeSO> course = Look("CourseLook"), desert = Look("Desert"),
                                    grassland = Look("Grassland"), fallback = Look("Default");
  std::shared_ptr<BiomeOverrideMappingsSO> overrides;
  HoleMapLoader* loader = nullptr;
};

TEST_F(BiomeLookTest, CourseIdWinsOverBiomeNameWhichWinsOverTheDefault) {
  struct Case {
    std::int32_t courseId;
    const char* biome;
    const char* chosen;
  };
  // Course 4711 is mapped, so its look wins although "Desert" is mapped too. Course 1 is not, so
  // the name decides. Names are case-sensitive: "grassland" finds nothing and ends at the default,
  // as does the empty name.
  for (const Case& c : {Case{4711, "Desert", "CourseLook"}, Case{1, "Desert", "Desert"},
                        Case{1, "Grassland", "Grassland"}, Case{1, "grassland", "Default"}, Case{1, "", "Default"}}) {
    loader->SetCurrentBiome(c.courseId, c.biome);
    EXPECT_EQ(loader->CurrentBiomeArchetype()->name(), c.chosen) << c.courseId << " " << c.biome;
  }
}

TEST_F(BiomeLookTest, ForcedBiomeNamesComeFromTheLoadMethod) {
  // Null means that no biome is forced, so callers must check for it before using the result as
  // text.
  EXPECT_EQ(HoleMapLoader::BiomeName(HoleMapLoader::BiomeLoadMethod::UseJsonBiome), nullptr);
  EXPECT_STREQ(HoleMapLoader::BiomeName(HoleMapLoader::BiomeLoadMethod::Desert), "Desert");
  EXPECT_STREQ(HoleMapLoader::BiomeName(HoleMapLoader::BiomeLoadMethod::Savanna), "Savanna");
}

TEST_F(BiomeLookTest, OverridesChangeTheWorkingCopyOnlyAndTheLastOfATypeWins) {
  auto set = std::make_shared<BiomeOverridesSO>();
  set->_materialOverrides = {{}, {}, {}};
  // Two entries share the Fairway type, and the later one must win.
  set->_materialOverrides[0].type = MaterialType::Fairway;
  set->_materialOverrides[0].material = Named("First");
  set->_materialOverrides[1].type = MaterialType::Fairway;
  set->_materialOverrides[1].material = Named("Second");
  // The type is cast from a bare number. Coming last in the list, this entry would show up as the
  // fairway material if its type were not respected.
  set->_materialOverrides[2].type = static_cast<MaterialType>(8);
  set->_materialOverrides[2].material = Named("Ignored");
  // The set is bound to course 12 only, so course 13 below receives no overrides.
  overrides->CourseMappingsTable().Add(std::make_shared<const Shared::CourseMapId>(12), set);

  loader->SetCurrentBiome(12, "Desert");
  EXPECT_EQ(loader->CurrentBiomeArchetype()->Materials().Fairway->name(), "Second");
  // The shared Desert asset must keep its own fairway, since other loads start from it.
  EXPECT_EQ(desert->Materials().Fairway->name(), "DesertFairway");
  // The next load starts from a clean copy.
  loader->SetCurrentBiome(13, "Desert");
  EXPECT_EQ(loader->CurrentBiomeArchetype()->Materials().Fairway->name(), "DesertFairway");
}

TEST_F(BiomeLookTest, OceanOverridesApplyFromVersion2025) {
  for (int version : {2024, 2025, 2026}) {
    // Choosing the biome anew resets the working copy. Without it, the materials put in place for
    // 2025 would still be there for 2026 and that case would prove nothing.
    loader->SetCurrentBiome(1, "Desert");
    HolemapInfo info;
    info.OceanVersion = version;
    loader->ApplyHolemapInfoOverrides(info);
    const TerrainMaterials& m = loader->CurrentBiomeArchetype()->Materials();
    const bool overridden = version >= 2025;
    // Pointers are compared, which works because the working copy shares its material objects with
    // the asset.
    EXPECT_EQ(m.Ocean == desert->_oceanCliffOverrides.OceanMaterial2025, overridden) << version;
    EXPECT_EQ(m.Beach == desert->_oceanCliffOverrides.BeachMaterial2025, overridden) << version;
    EXPECT_EQ(desert->Materials().Ocean != desert->_oceanCliffOverrides.OceanMaterial2025, true);
  }
}

// With f = 0 the offset is 10: a first leg along +y gives a = 90 and a yaw of 100, and one along
// +x gives 180 and 190.
TEST(SunDirectionTest, YawFollowsTheFirstDoglegWithItsPseudoRandomTurn) {
  HoleMapSunSettings sun;
  EXPECT_FLOAT_EQ(sun.SunYaw({0, 0}, {0, 100}), 100.0f);
  EXPECT_FLOAT_EQ(sun.SunYaw({0, 0}, {100, 0}), 190.0f);
  // d = (cos 30.75°, -sin 30.75°)·100 gives a = 30.75 (f = 0.75): a half turn and a negated offset.
  const float rad = 30.75f * 3.14159265f / 180.0f;
  const engine::Vector2 second{-100 * std::cos(rad), 100 * std::sin(rad)};
  // Here the sum is 30.75 + 180 - 15 = 195.75.
  EXPECT_NEAR(sun.SunYaw({0, 0}, second), 195.75f, 1e-3f);
  // Without the random direction there is no half turn and the offset stays positive: 30.75 + 25 =
  // 55.75.
  sun._applyRandomDirection = false;
  EXPECT_NEAR(sun.SunYaw({0, 0}, second), 55.75f, 1e-3f);
}

TEST(AmbientLightTest, PresetCoefficientsAreCopiedInTheirShaderOrder) {
  AmbientSHLightingPreset p{};
  p.SHAr = {1, 2, 3, 4};
  p.SHBr = {5, 6, 7, 8};
  p.SHC = {9, 10, 11, 12};
  p.SHAg = {0.5f, 0, 0, 0};
  AmbientLightingOverride::ApplyToAmbientProbe(p);
  const auto& sh = engine::RenderSettings::ambientProbe;
  // The constant term comes first, so SHAr (1, 2, 3, 4) is read as w, y, z, x and becomes 4, 2, 3,
  // 1. The four SHBr values follow in order, and the last coefficient is SHC's x.
  const float red[9] = {4, 2, 3, 1, 5, 6, 7, 8, 9};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(sh(0, i), red[i]) << i;
  EXPECT_EQ(sh(1, 3), 0.5f);
  // SHC holds one last coefficient per colour channel: x = 9 for red, y = 10 for green, z = 11 for
  // blue.
  EXPECT_EQ(sh(1, 8), 10.0f);
  EXPECT_EQ(sh(2, 8), 11.0f);
  EXPECT_EQ(engine::RenderSettings::ambientMode, engine::AmbientMode::Skybox);
  // The render settings are static and this test has no fixture to restore them, so it has to
  // reset them itself.
  engine::RenderSettings::Reset();
}

class BiomeSettingsFileTest : public ComponentTest {};

TEST_F(BiomeSettingsFileTest, BundledLooksCoverTheSampleBiomeAndFallBackOnBadFiles) {
  // Packaged files are pointed at the real bundled directory for the first half of the test, which
  // needs a shutdown before the new start.
  engine::PackagedFiles::Shutdown();
  engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
  auto mappings = BiomeSettings::LoadBiomeMappings();
  const auto& grass = mappings->GetConfiguration(900101, "Grassland");
  ASSERT_TRUE(grass);
  EXPECT_EQ(grass->name(), "Grassland");
  // The loop goes over addresses of the material pointers, and each one must be non-null.
  for (auto* m : {&grass->Materials().Rough, &grass->Materials().Fairway, &grass->Materials().Green,
                  &grass->Materials().Bunker, &grass->Materials().Lake})
    EXPECT_TRUE(*m);
  EXPECT_TRUE(grass->GetBackplates().BackplatePrefabLowA);
  // Neither the course nor the biome is known, so this is the bundled default.
  EXPECT_EQ(mappings->GetConfiguration(1, "Nowhere")->name(), "Grassland");

  engine::PackagedFiles::Shutdown();
  // The fixture's own directory is put back before writing, so the bad file does not land among
  // the bundled ones.
  engine::PackagedFiles::Initialise(packaged);
  // The default entry names a path that climbs out of the package directory. Loading must log the
  // failure and still return mappings with a usable look.
  WritePackaged(BiomeSettings::MappingsPath, "{\"_default\": \"../../etc/passwd\"}");
  engine::LogCapture capture;
  auto fallback = BiomeSettings::LoadBiomeMappings();
  EXPECT_TRUE(capture.ContainsSubstring("Failed to read the biome mappings: "));
  EXPECT_EQ(fallback->GetConfiguration(1, "Grassland")->name(), "BuiltIn");
}

}  // namespace
}  // namespace Talvik::Test
