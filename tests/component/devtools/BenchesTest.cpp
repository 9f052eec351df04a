/*
 * Tests the development benches: divot look testers, a surface label, image tools and hole
 * viewers. Most tests build a small object tree by hand, run frames or call the component
 * directly, and read the result back from materials, property blocks, shader globals, files or
 * transforms. Components that act on waking or at start are often added to an inactive object, so
 * that their fields are filled before activation sets them going. The static image and family
 * functions are tested on plain values without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Transform.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "fixtures/TempDir.h"
#include "src/devtools/AssetsOverview.h"
#include "src/devtools/BakedHoleManager.h"
#include "src/devtools/CaptureShadowTexture.h"
#include "src/devtools/ContourGradientGenerator.h"
#include "src/devtools/DebugObjectSpawner.h"
#include "src/devtools/DivotMaterialColorTester.h"
#include "src/devtools/DivotShowcaseSpawner.h"
#include "src/devtools/SpawnTrees.h"
#include "src/devtools/UI_GrassType.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Features::Effects::GrassTypePreset;
using Features::Effects::Dev::DivotMaterialColorTester;
using Features::Effects::Dev::DivotShowcaseSpawner;
using Features::Effects::Dev::MaterialSet;
using Features::Effects::Dev::UI_GrassType;

// The red tint follows the surface type (0, 0.5 and 1 for types 0, 1 and 2), so the presets differ
// in colour as well as in tag.
std::shared_ptr<GrassTypePreset> Preset(const char* tag, const char* type, float surfaceType) {
  auto p = std::make_shared<GrassTypePreset>();
  p->tag = tag;
  p->type = type;
  p->surfaceType = surfaceType;
  p->groundTintColor = {surfaceType / 2, 0.5f, 0.25f, 1};
  return p;
}

// Every call makes a new material, so two with equal names are still different pointers.
std::shared_ptr<engine::Material> Named(const char* name) {
  auto m = std::make_shared<engine::Material>("Unlit/Color");
  m->SetName(name);
  return m;
}

// The starting material is named "Original", which lets a test recognise a renderer that was never
// given another one.
engine::MeshRenderer* Model(GameObject* parent, const char* name) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->AddComponent<engine::MeshFilter>();
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(Named("Original"));
  return r;
}

// Reads the renderer's own property block, not its material: the tester hands its values over per
// renderer, and the materials are shared.
float BlockFloat(const engine::Renderer* r, const char* name) {
  engine::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  return block.GetFloat(name);
}

// Sets up a tester over one divot, one pitch mark and one clump with a shadow plane. The root
// stays inactive, so a test can preset toggles before it activates the root; activation is when
// the tester copies them.
class DivotTesterTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    root = GameObject::Create("Tester");
    root->SetActive(false);
    tester = root->AddComponent<DivotMaterialColorTester>();
    divot = Model(GameObject::Create("Divot", root->transform()), "Mark");
    pitch = Model(GameObject::Create("Pitch", root->transform()), "Mark");
    clump = Model(GameObject::Create("Clump", root->transform()), "Body");
    // Nested under the clump's body, so a single clump root covers both a renderer that changes
    // material and one that must keep its own.
    shadow = Model(clump->gameObject(), "ShadowPlane");
    // The roots are the holders above the models, not the objects that carry the renderers.
    tester->divotRoot = divot->gameObject()->Parent();
    tester->pitchRoot = pitch->gameObject()->Parent();
    tester->clumpsRoot = clump->gameObject()->Parent();
    const std::vector<std::shared_ptr<GrassTypePreset>> all = {Preset("Green", "Grass", 0), Preset("Wilds", "Wilds", 1),
                                                               Preset("Bunker", "Bunker", 2)};
    tester->presetsDivot = all;
    tester->presetsClumps = all;
    tester->presetsPitch = {all[0]};  // no bunker look for pitch marks
    tester->materialsDivot = sets[0];
    tester->materialsPitch = sets[1];
    tester->materialsClumps = sets[2];
  }

  // Each set is ordered grass, wilds, bunker, matching families 0, 1 and 2 in the family test
  // below. The third clump material is called "ClumpSand", so the tests expect that name for
  // bunker.
  const MaterialSet sets[3] = {{Named("DivotGrass"), Named("DivotWilds"), Named("DivotBunker")},
                               {Named("PitchGrass"), Named("PitchWilds"), Named("PitchBunker")},
                               {Named("ClumpGrass"), Named("ClumpWilds"), Named("ClumpSand")}};
  GameObject* root = nullptr;
  DivotMaterialColorTester* tester = nullptr;
  engine::MeshRenderer *divot = nullptr, *pitch = nullptr, *clump = nullptr, *shadow = nullptr;
};

TEST_F(DivotTesterTest, SwitchingBunkerOnUnderGreenWithSingleSelectAppliesBunkerAlone) {
  tester->green = true;
  root->SetActive(true);
  EXPECT_EQ(divot->sharedMaterial()->name(), "Original") << "toggles already on at creation are only remembered";
  tester->ApplyNow();
  EXPECT_EQ(divot->sharedMaterial()->name(), "Original") << "nothing changed since the copies";

  // Green and bunker are now both on, but green equals its remembered copy and bunker does not.
  // The changed toggle wins, and single-select clears the other one together with its copy.
  tester->bunker = true;
  Frames(1);  // auto-apply
  EXPECT_FALSE(tester->green);
  EXPECT_TRUE(tester->bunker && tester->p_bunker && !tester->p_green);
  EXPECT_EQ(divot->sharedMaterial()->name(), "DivotBunker");
  EXPECT_EQ(clump->sharedMaterial()->name(), "ClumpSand");
  EXPECT_EQ(BlockFloat(divot, "_SurfaceType"), 2);
  EXPECT_EQ(BlockFloat(divot, "_FadeOutSwitch"), 1);
  EXPECT_EQ(BlockFloat(divot, "_HitPower"), 1);
  // The clump's shadow keeps its own material but takes the values.
  EXPECT_EQ(shadow->sharedMaterial()->name(), "Original");
  EXPECT_EQ(BlockFloat(shadow, "_SurfaceType"), 2);
  // A pitch list without the tag leaves the pitch mark untouched.
  EXPECT_EQ(pitch->sharedMaterial()->name(), "Original");
  // Stricter than checking values: no block may be set on the pitch mark at all.
  EXPECT_FALSE(pitch->HasPropertyBlock());

  // Without single-select the newly switched toggle applies and the others stay.
  tester->singleSelect = false;
  tester->wilds = true;
  Frames(1);
  EXPECT_TRUE(tester->bunker && tester->wilds);
  EXPECT_EQ(divot->sharedMaterial()->name(), "DivotWilds");
  // Switched off: forgotten, nothing applied while another copy stays.
  tester->wilds = false;
  Frames(1);
  EXPECT_FALSE(tester->p_wilds);
  EXPECT_EQ(divot->sharedMaterial()->name(), "DivotWilds");
}

TEST_F(DivotTesterTest, SurfaceTagAndPreviewSetters) {
  root->SetActive(true);
  // The tag is trimmed and matched without regard to case, and the look is applied inside the
  // call, with no frame run.
  tester->SetSurfaceTag("  wIlDs ", true);
  EXPECT_TRUE(tester->wilds && tester->p_wilds);
  EXPECT_EQ(divot->sharedMaterial()->name(), "DivotWilds");
  // Passing false leaves the other toggles alone, so green and wilds are both on and one look has
  // to be picked.
  tester->SetSurfaceTag("Green", false);
  EXPECT_TRUE(tester->green && tester->wilds);
  EXPECT_EQ(divot->sharedMaterial()->name(), "DivotGrass") << "the first toggle that is on";

  // Out-of-range numbers are clamped rather than refused: the index to 0..9, the hit power to
  // 0..3. The block receives the clamped index, 9 and not 12.
  tester->SetPreview(12, 5.0f);
  EXPECT_EQ(tester->index, 9);
  EXPECT_EQ(tester->hitPower, 3.0f);
  EXPECT_EQ(BlockFloat(divot, "_Index"), 9);
  tester->SetPreview(-1, -0.5f);
  EXPECT_EQ(tester->index, 0);
  EXPECT_EQ(tester->hitPower, 0.0f);

  // Selects exclusively: green and wilds, both still on from the calls above, are cleared.
  tester->SetSurfaceAndPreview("Bunker", 4, 0.5f);
  EXPECT_TRUE(tester->bunker && !tester->green && !tester->wilds);
  EXPECT_EQ(BlockFloat(clump, "_Index"), 4);
  EXPECT_EQ(BlockFloat(clump, "_HitPower"), 0.5f);

  // Host messages: good ones act, bad ones are refused with the state kept.
  const auto* table = tester->Messages();
  engine::LogCapture log;
  (*table->Find("SetSurfaceAndPreview"))(*tester, "Green 2 1.5");
  EXPECT_TRUE(tester->green && !tester->bunker);
  EXPECT_EQ(tester->index, 2);
  // A missing field, an index that is not a number, a power that is not finite, and empty text.
  for (const char* bad : {"Green 2", "Green x 1", "Green 2 nan", ""})
    (*table->Find("SetSurfaceAndPreview"))(*tester, bad);
  (*table->Find("SetPreview"))(*tester, "3");
  // One error per refused message: four from the loop and one from SetPreview with a single
  // number. The index keeps the 2 from the last good message.
  EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 5u);
  EXPECT_EQ(tester->index, 2);
  EXPECT_TRUE(tester->green);
}

TEST(DivotTesterFamilyTest, FamilyByTypeThenRoundedSurfaceType) {
  struct Case {
    const char* type;
    float surfaceType;
    int family;
  } cases[] = {{"wilds", 0, 1}, {" BUNKER ", 0, 2}, {"Grass", 2, 0}, {"Dirt", 1, 0}, {"", 1.4f, 1},
               {"  ", 1.5f, 2}, {"", 2.5f, 2},     {"", 0.5f, 0},   {"", 7, 2},     {"", -3, 0}};
  for (const auto& c : cases) {
    GrassTypePreset p;
    p.type = c.type;
    p.surfaceType = c.surfaceType;
    EXPECT_EQ(DivotMaterialColorTester::PresetFamily(p), c.family) << "'" << c.type << "' " << c.surfaceType;
  }
  auto g = Named("g"), w = Named("w"), b = Named("b");
  // The order of choice is the wanted material, then grass, wilds and bunker. With {null, w, null}
  // and family 2, bunker and grass are both missing, so wilds is taken; an empty set gives null.
  struct Fallback {
    MaterialSet set;
    int family;
    std::shared_ptr<engine::Material> expected;
  } fallbacks[] = {{{g, w, b}, 2, b}, {{g, nullptr, b}, 1, g}, {{nullptr, w, nullptr}, 2, w}, {{nullptr, nullptr, b}, 1, b},
                   {{nullptr, w, b}, 0, w}, {{nullptr, nullptr, b}, 0, b}, {{}, 0, nullptr}};
  for (const auto& f : fallbacks) EXPECT_EQ(DivotMaterialColorTester::MaterialForFamily(f.set, f.family), f.expected);
}

class DivotBoardTest : public ComponentTest {};

TEST_F(DivotBoardTest, ThirtySixTestersCentredOnTheSpawnerAndRebuilt) {
  GameObject* go = GameObject::Create("Board");
  go->transform()->SetPosition({10, 0, 20});
  // Kept inactive until the prefab is set, because the board is built at start and needs it then.
  go->SetActive(false);
  auto* spawner = go->AddComponent<DivotShowcaseSpawner>();
  spawner->testerPrefab = engine::MakePrefab("Tester", [](GameObject& r) { r.AddComponent<DivotMaterialColorTester>(); });
  go->SetActive(true);
  Frames(1);  // built at start
  ASSERT_EQ(go->Children().size(), 36u);
  spawner->BuildBoard();
  // No frame runs between the rebuild and this count, so the old testers must have left the child
  // list by the time BuildBoard returns.
  ASSERT_EQ(go->Children().size(), 36u) << "the old testers go";

  // The mean equals the spawner's position only if the grid lies evenly around it.
  Vector3 sum;
  for (const auto& child : go->Children()) sum += child->transform()->position();
  EXPECT_NEAR(sum.x / 36, 10, 1e-4);
  EXPECT_NEAR(sum.z / 36, 20, 1e-4);
  GameObject* first = go->Children().front().get();
  EXPECT_EQ(first->name(), "Tester_Green_HP0.0");
  // The first tester sits half the grid's extent below the centre, 3 in x and 16.5 in z. That fits
  // 3 columns by 12 rows at a spacing of 3: (3 - 1) * 3 / 2 = 3 and (12 - 1) * 3 / 2 = 16.5.
  EXPECT_NEAR(first->transform()->position().x, 10 - 3, 1e-4);
  EXPECT_NEAR(first->transform()->position().z, 20 - 16.5f, 1e-4);
  // Child names carry the surface tag and the hit power with one decimal, and the lookup here
  // depends on that format.
  GameObject* bunker = go->FindChild("Tester_Bunker_HP0.5");
  ASSERT_NE(bunker, nullptr);
  auto* tester = bunker->GetComponent<DivotMaterialColorTester>();
  EXPECT_TRUE(tester->bunker && !tester->green);
  EXPECT_EQ(tester->hitPower, 0.5f);
  EXPECT_EQ(go->Children().back()->name(), "Tester_RoughOut_HP1.0");

  // Without centring, the first tester stands at the spawner plus the offset: 10 + 1 = 11 in x.
  spawner->centerGridOnSpawner = false;
  spawner->startOffset = {1, 0, 1};
  spawner->BuildBoard();
  EXPECT_NEAR(go->Children().front()->transform()->position().x, 11, 1e-4);

  engine::LogCapture log;
  // The prefab has to be checked before the old testers are removed; otherwise the board would be
  // empty after this call.
  spawner->testerPrefab = nullptr;
  spawner->BuildBoard();
  EXPECT_TRUE(log.ContainsSubstring("[DivotShowcaseSpawner]"));
  EXPECT_TRUE(log.ContainsSubstring("testerPrefab"));
  EXPECT_EQ(go->Children().size(), 36u) << "nothing else happens";
}

class SurfaceLabelTest : public ComponentTest {};

TEST_F(SurfaceLabelTest, SetAndAppendOnlyWithAnInstanceAndALabel) {
  UI_GrassType::Set("nobody listens");  // no instance: nothing
  UI_GrassType::Append("nobody listens");
  GameObject* go = GameObject::Create("UI_GrassType");
  go->AddComponent<engine::RectTransform>();
  auto* text = go->AddComponent<engine::Text>();
  auto* label = go->AddComponent<UI_GrassType>();
  // The instance is registered as soon as the component is added, before any frame runs.
  EXPECT_EQ(UI_GrassType::Instance(), label);
  UI_GrassType::Append("a");  // no label yet
  EXPECT_EQ(text->text(), "");
  label->label = text;
  // Appending to an empty text adds no leading line break; the break comes only between entries.
  UI_GrassType::Append("first");
  UI_GrassType::Append("second");
  EXPECT_EQ(text->text(), "first\nsecond");
  UI_GrassType::Set("reset");
  EXPECT_EQ(text->text(), "reset");
}

// ---- Image tools ----

std::vector<Color> Flat(int n, Color c) { return std::vector<Color>(static_cast<std::size_t>(n), c); }

TEST(ContourGradientTest, DistancesSweepEightNeighbours) {
  // One contour pixel at (1, 1) of a 5 x 3 picture.
  std::vector<bool> contour(15, false);
  contour[1 * 5 + 1] = true;
  const auto d = Developer::ContourGradientGenerator::DistanceField(contour, 5, 3);
  EXPECT_EQ(d[1 * 5 + 1], 0);
  EXPECT_EQ(d[1 * 5 + 2], 1);
  EXPECT_NEAR(d[2 * 5 + 2], std::sqrt(2.0f), 1e-6);
  // Three columns and one row away: one diagonal step and two straight ones, 1.414 + 2 = 3.414.
  // The straight-line distance would be 3.162, so the field measures paths over neighbouring
  // pixels.
  EXPECT_NEAR(d[0 * 5 + 4], 2 + std::sqrt(2.0f), 1e-5);
  // Without a contour pixel nothing lowers the starting value, so the largest float stands for "no
  // contour".
  EXPECT_EQ(Developer::ContourGradientGenerator::DistanceField(std::vector<bool>(4, false), 2, 2)[3],
            std::numeric_limits<float>::max());
}

TEST(ContourGradientTest, GlowTowardsTheContourColour) {
  const Color green{0, 1, 0, 1};
  std::vector<Color> src = Flat(5, {0.2f, 0.2f, 0.6f, 0.5f});
  // The colour channels are off by 0.02, 0.04 and 0.04. Alpha plays no part in the match: 0.3
  // against 1 still counts as contour.
  src[0] = {0.02f, 0.96f, 0.04f, 0.3f};  // within 0.05: a contour pixel
  const auto out = Developer::ContourGradientGenerator::Generate(src, 5, 1, green, 3, 0);
  EXPECT_EQ(out[0], src[0]) << "contour pixels keep their colour";
  // The glow fades linearly over the range of 3. At distance 1, t is 2/3, which beats the source
  // alpha of 0.5; at distance 2, t is 1/3, so the alpha stays 0.5; at distance 3, t is 0.
  const float t = 1 - 1.0f / 3;
  EXPECT_NEAR(out[1].r, 0.2f + (0 - 0.2f) * t, 1e-6);
  EXPECT_NEAR(out[1].g, 0.2f + (1 - 0.2f) * t, 1e-6);
  EXPECT_NEAR(out[1].a, t, 1e-6) << "the larger of the source alpha and t";
  EXPECT_NEAR(out[2].a, 0.5f, 1e-6);
  EXPECT_EQ(out[3], src[3]) << "at the maximum distance: the source";

  // No contour at all: the source, or its mean blur when asked.
  std::vector<Color> plain = {{0, 0, 0, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}};
  EXPECT_EQ(Developer::ContourGradientGenerator::Generate(plain, 3, 1, green, 30, 0), plain);
  const auto blurred = Developer::ContourGradientGenerator::Generate(plain, 3, 1, green, 30, 1);
  // The blur window is cut off at the edges and divided by the pixels it really covers: (0 + 0.3)
  // / 2 = 0.15, (0 + 0.3 + 0.9) / 3 = 0.4 and (0.3 + 0.9) / 2 = 0.6.
  EXPECT_NEAR(blurred[0].r, 0.15f, 1e-6);
  EXPECT_NEAR(blurred[1].r, 0.4f, 1e-6);
  EXPECT_NEAR(blurred[2].r, 0.6f, 1e-6);
  EXPECT_EQ(Developer::ContourGradientGenerator::Generate(plain, 3, 1, green, 0, 0), plain) << "no range: no glow";
}

// Points the data folder at a temporary directory during each test, so relative output paths land
// there.
class ImageToolsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::DataFolder::SetRoot(data.Path());
  }
  void TearDown() override {
    // Reset here because the temporary directory is a member and goes away after TearDown; the
    // root must not keep naming it.
    engine::DataFolder::SetRoot({});
    ComponentTest::TearDown();
  }
  fixtures::TempDir data;
};

TEST_F(ImageToolsTest, ContourImageSavedInsideTheDataFolderOnly) {
  auto* gen = GameObject::Create("Contour")->AddComponent<Developer::ContourGradientGenerator>();
  engine::LogCapture log;
  // Without a source texture the call logs the problem and returns.
  gen->ProcessImage();
  EXPECT_TRUE(log.Contains("Source texture not assigned!"));

  gen->_sourceTexture = std::make_shared<engine::Texture2D>(8, 4);
  // A direct climb, an absolute path, and a path that first goes down and then climbs out:
  // "a/../../outside.png" ends one level above the root, so looking only at how the path begins
  // would not catch it.
  for (const char* escaping : {"../outside.png", "/tmp/outside.png", "a/../../outside.png"}) {
    gen->_outputPath = escaping;
    gen->ProcessImage();
    EXPECT_TRUE(log.ContainsSubstring(std::string("must stay inside the data folder: ") + escaping));
  }
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "outside.png"));
  EXPECT_FALSE(log.ContainsSubstring("Image processed"));

  gen->_outputPath = "out/glow.png";
  gen->ProcessImage();
  EXPECT_TRUE(log.Contains("Image processed and saved to out/glow.png"));
  // The 1 x 1 size is only a start: loading replaces it with the size in the file, so 8 x 4 below
  // comes from the saved image.
  engine::Texture2D read(1, 1);
  ASSERT_TRUE(read.LoadImage(engine::DataFolder::ReadAllBytes("out/glow.png")));
  EXPECT_EQ(read.width(), 8);
  EXPECT_EQ(read.height(), 4);
}

TEST_F(ImageToolsTest, ShadowCaptureWritesAMaskOfTheCamera) {
  engine::LogCapture log;
  GameObject* go = GameObject::Create("Capture");
  go->AddComponent<Developer::CaptureShadowTexture>();
  Frames(1);
  EXPECT_TRUE(log.Contains("[CaptureShadowTexture] No camera assigned."));

  auto* camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
  GameObject* second = GameObject::Create("Capture2");
  // The capture runs with the first frame after activation, so the camera must be assigned while
  // the object is still inactive.
  second->SetActive(false);
  second->AddComponent<Developer::CaptureShadowTexture>()->_camera = camera;
  second->SetActive(true);
  Frames(1);
  const std::string path = engine::DataFolder::Join("CapturedTexture.png").string();
  EXPECT_TRUE(log.Contains("Texture saved to: " + path));
  engine::Texture2D read(1, 1);
  ASSERT_TRUE(read.LoadImage(engine::DataFolder::ReadAllBytes("CapturedTexture.png")));
  EXPECT_EQ(read.width(), 1024);
  EXPECT_EQ(read.GetPixel32(0, 0).r, 255) << "the null device reads back black: no blue, so white";
  EXPECT_EQ(camera->targetTexture(), nullptr) << "the camera is given back";
}

// ---- Hole tools ----

using Features::HoleMap::Dev::AssetsOverview;
using Features::HoleMap::Dev::BakedHoleManager;

class HoleBenchTest : public ComponentTest {};

TEST_F(HoleBenchTest, GalleryLaysOutTierColumnsThenFoliageAndRockRows) {
  using namespace Features::HoleMap;
  // Empty builders are enough, since the test looks only at where the objects are placed.
  for (const char* path : {"G/T1", "G/T2", "G/T3", "G/T4", "G/Bush", "G/Rock"})
    engine::Resources::Register(path, path, [](GameObject&) {});
  GameObject* go = GameObject::Create("Overview");
  go->transform()->SetPosition({100, 0, 0});
  GameObject* ground = GameObject::Create("Ground", go->transform());
  // The ground's scale fixes the corner where the gallery starts: the 10 and 15 in the origin
  // below are 5 times the x and z scales, taken towards low x and high z.
  ground->transform()->SetLocalScale({2, 1, 3});
  ground->transform()->SetLocalPosition({0, 0, 4});
  auto* overview = go->AddComponent<AssetsOverview>();
  overview->_ground = ground->transform();
  overview->_trees = std::make_shared<TreesSO>(std::vector<Tree>{{2, "G/T1", "G/T2", "G/T3", "G/T4"}, {5, "G/T1", "G/T2", "G/T3", "G/T4"}});
  overview->_foliage = std::make_shared<FoliageSO>(std::vector<FoliageConfig>{{1, false, "G/Bush"}, {4, false, "G/Bush"}});
  overview->_rocks = std::make_shared<RocksSO>(std::vector<RocksConfig>{{3, "G/Rock"}});
  overview->Initialize();
  // Origin: (100 - 10, 0, 15) + (0, 0, 4) + (50, 0, -50).
  const Vector3 origin{140, 0, -31};
  // Positions relative to the gallery's origin, in child order, with the ground left out; the
  // expected list below relies on that order.
  std::vector<Vector3> at;
  for (const auto& child : go->Children())
    if (child.get() != ground) at.push_back(child->transform()->position() - origin);
  // Two trees with four tiers each, two foliage entries and one rock.
  ASSERT_EQ(at.size(), 8u + 2 + 1);
  // Columns are 30 apart and rows 40. Four tiers take up 4 * 40 = 160 and one more step of 40
  // follows, which puts foliage at -200 and rocks at -240.
  const Vector3 expected[] = {{0, 0, 0},  {0, 0, -40},  {0, 0, -80},  {0, 0, -120}, {30, 0, 0}, {30, 0, -40},
                              {30, 0, -80}, {30, 0, -120}, {0, 0, -200}, {30, 0, -200}, {0, 0, -240}};
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT((at[i] - expected[i]).magnitude(), 1e-3) << i;
  EXPECT_NEAR(go->Children().back()->transform()->eulerAngles().y, 180, 1e-3);

  // Without tree ids the foliage row comes 40 m down.
  overview->_minId = 3;
  overview->_maxId = 4;
  // Ids 3 to 4, both ends included, leave out trees 2 and 5 but keep foliage 4 and rock 3.
  // Initialize adds to what is already there, so the new objects are found from this index on.
  const std::size_t before = go->Children().size();
  overview->Initialize();
  ASSERT_EQ(go->Children().size(), before + 2);
  EXPECT_NEAR(go->Children()[before]->transform()->position().z - origin.z, -40, 1e-3);
  EXPECT_NEAR(go->Children()[before + 1]->transform()->position().z - origin.z, -80, 1e-3);
}

TEST_F(HoleBenchTest, BakedHoleManagerPublishesShadowsWindAndRings) {
  using Shared::ShaderGlobalsStore;
  using Shared::ShaderGlobalsUtil;
  GameObject* go = GameObject::Create("Baked");
  GameObject* props = GameObject::Create("Props", go->transform());
  auto* manager = go->AddComponent<BakedHoleManager>();
  manager->_nearShadows = std::make_shared<engine::Texture2D>(2, 2);
  manager->_farShadows = std::make_shared<engine::Texture2D>(4, 4);
  Frames(1);
  auto& store = ShaderGlobalsStore::Instance();
  EXPECT_EQ(store.GetTexture(ShaderGlobalsUtil::ShadowTextureNear), manager->_nearShadows);
  EXPECT_EQ(store.GetTexture(ShaderGlobalsUtil::ShadowTextureFar), manager->_farShadows);
  const engine::Vector4 wind = store.GetVector(ShaderGlobalsUtil::WindVector);
  // The wind angle is 120 degrees, which gives about (-0.866, -0.5).
  EXPECT_NEAR(wind.x, -std::sin(120 * 3.14159265f / 180), 1e-5);
  EXPECT_NEAR(wind.y, std::cos(120 * 3.14159265f / 180), 1e-5);
  EXPECT_EQ(store.GetFloat(ShaderGlobalsUtil::WindSpeed), 2.0f);
  EXPECT_EQ(store.GetFloat(ShaderGlobalsUtil::WindMovementScale), 0.43f);
  EXPECT_EQ(store.GetFloat(ShaderGlobalsUtil::WindDirectionalAmplitude), 2.7f);
  EXPECT_EQ(store.GetFloat(ShaderGlobalsUtil::ShadowWindStrength), 0.0f);

  manager->ToggleShadows();
  Frames(1);
  // Switching shadows off does not empty the globals: near and far must both hold the same black
  // texture.
  auto black = store.GetTexture(ShaderGlobalsUtil::ShadowTextureNear);
  ASSERT_TRUE(black);
  EXPECT_NE(black, manager->_nearShadows);
  EXPECT_EQ(store.GetTexture(ShaderGlobalsUtil::ShadowTextureFar), black);

  // The rings count as shown at first, so one toggle brings the opacity to 0, and the global is
  // written without waiting for a frame.
  manager->ToggleRings();
  EXPECT_EQ(store.GetFloat(store.PropertyToID("ScoreRingsOpacity")), 0.0f);
  const auto* table = manager->Messages();
  (*table->Find("ToggleGO"))(*manager, "Props");
  EXPECT_FALSE(props->activeSelf());
  (*table->Find("ToggleGO"))(*manager, "Nothing");
  (*table->Find("ToggleGO"))(*manager, "Props");
  // Props was inactive when this last message arrived, so the lookup by name must also reach
  // inactive children. The unknown name sent in between changes nothing.
  EXPECT_TRUE(props->activeSelf());
}

TEST_F(HoleBenchTest, TreeFieldAndObjectSpawner) {
  int built = 0;
  auto tree = engine::MakePrefab("Tree", [&built](GameObject&) { ++built; });
  GameObject* field = GameObject::Create("Field");
  field->SetActive(false);
  field->AddComponent<Features::HoleMap::Dev::SpawnTrees>()->treePrefab = tree;
  field->SetActive(true);
  // Checked before any frame runs: the whole field is built during activation.
  EXPECT_EQ(built, 1000);
  int count = 0;
  for (GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
    if (go->name() != "Tree(Clone)") continue;
    ++count;
    const Vector3 p = go->transform()->position();
    const float s = go->transform()->localScale().x;
    // x takes whole numbers with the upper end of 550 left out, whereas z may be any value up to
    // 550.
    EXPECT_TRUE(p.x >= -550 && p.x <= 549 && p.x == std::floor(p.x)) << p.x;
    EXPECT_TRUE(p.y >= -0.5f && p.y <= 0.5f && p.z >= -550 && p.z <= 550);
    // One random factor scales x and y alike, so the trees keep their proportions.
    EXPECT_TRUE(s >= 0.5f && s <= 1.5f && go->transform()->localScale().y == s);
  }
  EXPECT_EQ(count, 1000);

  GameObject* spawnerObject = GameObject::Create("Spawner");
  spawnerObject->SetActive(false);
  auto* spawner = spawnerObject->AddComponent<Developer::DebugObjectSpawner>();
  // The empty entry in the middle must be skipped without ending the loop, or Bush would never
  // appear.
  spawner->_objectsToSpawn = {engine::MakePrefab("Rock", [](GameObject&) {}), nullptr, engine::MakePrefab("Bush", [](GameObject&) {})};
  // A Ref turns false once its object is destroyed, whereas the raw pointer could not be tested
  // after that.
  engine::Ref<GameObject> self(spawnerObject);
  spawnerObject->SetActive(true);
  Frames(1);
  // The spawner removes itself when done. The clones outlive it, so they must not be its children.
  EXPECT_FALSE(self);
  EXPECT_NE(GameObject::Find("Rock(Clone)"), nullptr);
  EXPECT_NE(GameObject::Find("Bush(Clone)"), nullptr);
}

}  // namespace
}  // namespace Talvik::Test
