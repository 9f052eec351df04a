/*
 * Runs the ocean mask on small flat scenes over a null device and checks what it publishes, logs
 * and leaves behind. The direct tests lay out pieces, instantiate the generator from its template,
 * call GenerateOceanMask and then read its getters and the global store. The feature tests go one
 * level higher, building a hole with a chosen ocean version and running OceanFeatures through
 * Execute. The shader globals outlive a single run, so the tests rely on the fixture's SetUp to
 * start from unpublished values.
 */
#include <gtest/gtest.h>

#include "engine/render/LODGroup.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holemap/HoleMapLoader.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/water/FlowManager.h"
#include "src/environment/water/OceanFeatures.h"
#include "src/environment/water/OceanMaskGenerator.h"
#include "src/environment/water/WaterTemplates.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/TLog.h"
#include "component/environment/water/WaterFixture.h"

namespace Talvik::Test {
namespace {

using Features::Water::OceanMaskGenerator;
using Features::Water::WaterTemplates;

Shared::ShaderGlobalsStore& Globals() { return Shared::ShaderGlobalsStore::Instance(); }

// Registration comes first because the template is loaded by its path. The returned component
// belongs to an object in the scene, so it must not be used after a scene reset.
OceanMaskGenerator* MakeGenerator() {
  WaterTemplates::RegisterAll();
  auto* go = engine::Instantiate(engine::Resources::Load(WaterTemplates::OceanMaskGeneratorPath));
  return go->GetComponent<OceanMaskGenerator>();
}

class OceanMaskTest : public WaterTest {};

TEST_F(OceanMaskTest, BoundsMapTheSeaSquareOntoTheTextureAndBigRoughPointsTheDirection) {
  // The halves are 500 and 300 wide, so the average of their centres (x -50) differs from the
  // centre of their joint bounds (x -100) and the checks can tell the two apart.
  Flat("SeaWest", "Water", -500, -150, 0, 150, Shared::Layers::WaterLayerName);
  Flat("SeaEast", "Water", 0, -150, 300, 150, Shared::Layers::WaterLayerName);
  Flat("Lake", "Water", 0, 0, 0, 0, Shared::Layers::WaterLayerName, true);  // no vertices: no say in the bounds
  Flat("Land", "Rough", -100, 300, 300, 700);                               // 200 x 200 extents
  Flat("Strip", "Rough", -1000, 1000, -700, 1160);                          // 150 x 80: too small
  auto* g = MakeGenerator();
  g->GenerateOceanMask();
  EXPECT_FLOAT_EQ(g->oceanBounds().center.x, -100.0f);
  // The longer side sets the scale for both axes: the sea is 800 by 300, so 1 / 800 = 0.00125.
  EXPECT_FLOAT_EQ(g->oceanScale(), 0.00125f);
  // The offset is 0.5 minus centre times scale: 0.5 + 100 * 0.00125 = 0.625. World x -500 then
  // lands on 0 and x 300 on 1.
  EXPECT_FLOAT_EQ(g->oceanOffset().x, 0.625f);
  EXPECT_FLOAT_EQ(g->oceanOffset().y, 0.5f);
  // From the sea halves' average centre (-50, 0) to the big land's (100, 500); the strip is too narrow.
  engine::Vector2 d = g->oceanDirection();
  // About (0.287, 0.958). Counting the lake as a third centre at x 0 would move the start to x -33
  // and miss the tolerance.
  engine::Vector2 expected = engine::Vector2(150, 500).normalized();
  EXPECT_NEAR(d.x, expected.x, 1e-5f);
  EXPECT_NEAR(d.y, expected.y, 1e-5f);
  EXPECT_FLOAT_EQ(Globals().GetFloat(Shared::ShaderGlobalsUtil::OceanScale), 0.00125f);
  ASSERT_TRUE(Globals().GetTexture(Shared::ShaderGlobalsUtil::OceanFlow));
  EXPECT_EQ(g->flowTexture()->width(), 256);
  EXPECT_TRUE(g->flowTexture()->useMipMap());
  for (const char* name : {"SeaWest", "SeaEast", "Lake"}) EXPECT_TRUE(engine::GameObject::Find(name)) << name;
}

TEST_F(OceanMaskTest, ASmallerFinalSizeScalesThePublishedFlowDown) {
  Flat("Sea", "Water", -100, -100, 100, 100, Shared::Layers::WaterLayerName);
  auto* g = MakeGenerator();
  g->_finalTextureSize = 128;
  g->GenerateOceanMask();
  ASSERT_TRUE(g->flowTexture());
  EXPECT_EQ(g->flowTexture()->width(), 128);
  EXPECT_TRUE(g->flowTexture()->useMipMap());
}

// Each case makes one named step fail and then runs the same checks. GenerateOceanMask has to
// catch the exception itself, since one that escaped would end the test.
TEST_F(OceanMaskTest, EveryFailureRestoresTheSceneAndLeavesTheLoadGoing) {
  struct Case {
    const char* step;
    const char* line;  // the error that names the failure
    bool published;    // scale, offset and direction were published before it
  } cases[] = {
      {"bounds", "[OceanMaskGenerator] Failed to calculate terrain bounds!", false},
      {"camera", "[OceanMaskGenerator] Error during mask generation: injected", true},
      {"capture", "[OceanMaskGenerator] Error during mask generation: injected", true},
      {"texture:RGHalf", "[OceanMaskGenerator] Failed to create RenderTexture 256x256 with format RGHalf", true},
      {"flow", "[OceanMaskGenerator] Error during mask generation: injected", true},
      {"beach", "[OceanMaskGenerator] Error during mask generation: injected", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // gtest calls SetUp once per test, not once per case, so the fixture is rebuilt by hand.
    // Otherwise a scale published by an earlier case would satisfy the check in a later one.
    Reset();
    SetUp();
    auto* sea = Flat("Terrain_Ocean", "Water", -200, -200, 200, 0, Shared::Layers::WaterLayerName);
    auto* under = Flat("Terrain_UnderOcean", "Water", -200, -200, 200, 0);
    auto* rough = Flat("Terrain_Rough", "Rough", -200, 0, 200, 200);
    auto* cliff = Flat("Terrain_Cliff", "Rough", -200, 0, 200, 20, Shared::Layers::TerrainTypeLayerName, false,
                       "Talvik/CliffSlope");
    auto* beach = Flat("Terrain_OceanBeachOverlay", "Rough", -200, -5, 200, 5, "Default");
    // Flat gives each piece its own material, so a material left replaced after the run shows up
    // in the comparisons below.
    auto roughMaterial = rough->sharedMaterial(), cliffMaterial = cliff->sharedMaterial(),
         beachMaterial = beach->sharedMaterial();
    auto* g = MakeGenerator();
    std::string step = c.step;
    // The probe is asked by step name: false lets the step go on, true reports it as failed, and a
    // throw stands for an exception inside it. The name is captured by copy, so the probe refers
    // to no loop variable.
    g->_failureProbe = [step](std::string_view at) {
      if (at != step) return false;
      if (step == "bounds" || step.rfind("texture:", 0) == 0) return true;
      throw std::runtime_error("injected");
    };
    engine::LODGroup::lodBias = 1.0f;
    engine::LogCapture log;
    g->GenerateOceanMask();
    EXPECT_TRUE(log.Contains(c.line));
    // A bounds failure needs just its own line, while a failed texture must log a general error
    // after the one naming the format. The std::string makes this a comparison of text rather than
    // of pointers.
    if (c.step != std::string("bounds")) {
      EXPECT_TRUE(log.Contains(std::string("[OceanMaskGenerator] Error during mask generation: ") +
                               (step.rfind("texture:", 0) == 0 ? "a working texture could not be created" : "injected")));
      EXPECT_TRUE(log.ContainsSubstring("[OceanMaskGenerator] Stack trace: "));
    }
    EXPECT_EQ(engine::LODGroup::lodBias, 1.0f);
    EXPECT_EQ(rough->sharedMaterial(), roughMaterial);
    EXPECT_EQ(cliff->sharedMaterial(), cliffMaterial);
    EXPECT_EQ(beach->sharedMaterial(), beachMaterial);
    EXPECT_TRUE(sea->gameObject()->activeSelf());
    EXPECT_TRUE(under->gameObject()->activeSelf());
    EXPECT_FALSE(Globals().GetTexture(Shared::ShaderGlobalsUtil::OceanFlow));
    // An unset scale reads 0 and a sea 400 wide gives a nonzero one, so nonzero means published.
    EXPECT_EQ(Globals().GetFloat(Shared::ShaderGlobalsUtil::OceanScale) != 0.0f, c.published);
    EXPECT_FALSE(g->captureCamera());
  }
}

// One generator goes through four refused runs whose order matters: the lake comes last because
// the third run needs a scene without pieces. The braces give each run its own log capture.
TEST_F(OceanMaskTest, SettingsAndSceneProblemsAreLoggedAndChangeNothing) {
  auto* g = MakeGenerator();
  {
    engine::LogCapture log;
    g->_includeLayers = 0;
    g->GenerateOceanMask();
    EXPECT_TRUE(log.Contains(
        "[OceanMaskGenerator] No layers selected for inclusion! Please select at least one layer in 'Include Layers'"));
  }
  {
    engine::LogCapture log;
    // The mask is nonzero, so it gets past the check for an empty selection and fails on the layer
    // names instead.
    g->_includeLayers = 1 << 30;  // a layer without a name
    g->GenerateOceanMask();
    EXPECT_TRUE(log.Contains("[OceanMaskGenerator] Selected layers do not exist! Please check your layer selection."));
  }
  {
    engine::LogCapture log;
    g->_includeLayers = 1 << Layer(Shared::Layers::TerrainTypeLayerName);
    g->GenerateOceanMask();
    EXPECT_TRUE(log.Contains("[OceanMaskGenerator] No terrain objects found!"));
  }
  {
    auto* lake = Flat("Lake", "Water", 0, 0, 0, 0, Shared::Layers::WaterLayerName, true);
    engine::LogCapture log;
    // The include mask from the block before still applies. The lake has no vertices, so the
    // outcome moves from no objects to no bounds.
    g->GenerateOceanMask();
    EXPECT_TRUE(log.Contains("[OceanMaskGenerator] Failed to calculate terrain bounds!"));
    EXPECT_TRUE(lake->gameObject()->activeSelf());
  }
  EXPECT_FALSE(Globals().GetTexture(Shared::ShaderGlobalsUtil::OceanFlow));
  EXPECT_EQ(Globals().GetFloat(Shared::ShaderGlobalsUtil::OceanScale), 0.0f);
}

// The ocean features over a hole record whose ocean version the test picks.
class OceanFeaturesTest : public WaterTest {
 protected:
  // Fills holeMap and plane as well as returning the component, so it must be called before Run.
  // Without a sea the ocean object still exists, but its mesh is empty.
  Features::Water::OceanFeatures* Make(bool withSea, int oceanVersion) {
    WaterTemplates::RegisterAll();
    auto* holeObject = engine::GameObject::Create("HoleMap");
    auto* loader = holeObject->AddComponent<Features::HoleMap::HoleMapLoader>();
    Features::HoleMap::HolemapInfo info;
    info.OceanVersion = oceanVersion;
    loader->holemapInfo = info;
    holeMap = holeObject->AddComponent<Features::HoleMap::HoleMap>();
    auto* sea = Flat("Terrain_Ocean", "Water", -200, -200, 200, 0, Shared::Layers::WaterLayerName, !withSea);
    Flat("Terrain_Rough", "Rough", -200, 0, 200, 200);
    auto* planeObject = engine::GameObject::Create("OceanPlane");
    planeObject->AddComponent<engine::MeshRenderer>();
    plane = planeObject->AddComponent<Features::HoleMap::OceanPlane>();
    auto* f = engine::GameObject::Create("OceanFeatures")->AddComponent<Features::Water::OceanFeatures>();
    f->_oceanMesh = sea->GetComponent<engine::MeshFilter>();
    f->_oceanPlane = plane;
    // Both are passed as templates and not instantiated here, so a generator or flow manager found
    // in the scene afterwards was made by the run.
    f->_oceanMaskGenerator = engine::Resources::Load(WaterTemplates::OceanMaskGeneratorPath);
    f->_flowManager = engine::Resources::Load(WaterTemplates::FlowManagerPath);
    return f;
  }
  // No frame passes between Execute and the check, so true means the work completed within the
  // call. IsCompleted is tested first because the result is dereferenced.
  bool Run(Features::Water::OceanFeatures* f) {
    auto done = std::make_shared<Features::HoleMap::TaskCompletionSource>();
    f->Execute(holeMap, done);
    return done->IsCompleted() && *done->Result();
  }
  Features::HoleMap::HoleMap* holeMap = nullptr;
  Features::HoleMap::OceanPlane* plane = nullptr;
};

// With a sea, version 2025 gets a flow manager; here it must not, so the missing sea outweighs the
// version.
TEST_F(OceanFeaturesTest, NoSeaDisablesThePlaneAndStillCompletes) {
  auto* f = Make(false, 2025);
  engine::LogCapture log;
  EXPECT_TRUE(Run(f));
  EXPECT_FALSE(plane->gameObject()->activeSelf());
  EXPECT_FALSE(engine::FindObjectOfType<OceanMaskGenerator>(true));
  EXPECT_FALSE(Features::Water::FlowManager::Instance());
  EXPECT_FALSE(log.ContainsSubstring("Ocean Version"));
}

TEST_F(OceanFeaturesTest, OlderOceansRunTheMaskWithoutFlowEffects) {
  auto* f = Make(true, 2024);
  auto level = Shared::TLog::ActiveLevel();
  // The level outlasts the test, so the old one is put back once the log is read. A failed EXPECT
  // does not return, so the restore is still reached.
  Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Verbose);
  engine::LogCapture log;
  EXPECT_TRUE(Run(f));
  EXPECT_TRUE(log.Contains("Ocean Version: 2024"));
  EXPECT_TRUE(log.Contains("No FlowManager found. Ocean VFX not initialized."));
  Shared::TLog::SetActiveLevel(level);
  EXPECT_TRUE(engine::FindObjectOfType<OceanMaskGenerator>(true));
  EXPECT_TRUE(Globals().GetTexture(Shared::ShaderGlobalsUtil::OceanFlow));
}

TEST_F(OceanFeaturesTest, Version2025MakesAFlowManagerFirstAndTheSeaComesBackAfterAHoleWithout) {
  auto* f = Make(true, 2025);
  // With the plane disabled first, its active state below has to come from the run and not from
  // Make.
  plane->Disable();  // the hole before had no sea
  engine::LogCapture log;
  EXPECT_TRUE(Run(f));
  EXPECT_TRUE(plane->gameObject()->activeSelf());
  EXPECT_TRUE(plane->IsActive());
  EXPECT_TRUE(Features::Water::FlowManager::Instance());
  EXPECT_FALSE(log.Contains("No FlowManager found. Ocean VFX not initialized."));
  EXPECT_FALSE(log.ContainsSubstring("[OceanMaskGenerator]"));
}

}  // namespace
}  // namespace Talvik::Test
