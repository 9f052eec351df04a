/*
 * Builds four bench scenes in code: a divot board, an asset gallery, an image tools scene and a
 * baked hole. Registration stores one builder per scene name, and a builder makes a sun, a main
 * camera and the things to look at, then adds the tool components. Several tools are added to an
 * object that is switched off, given their data and switched on again, so that they wake with
 * their fields set. In the baked hole the order of the root objects matters too, because the
 * shadow painter reads the trees the field has grown.
 */
#include "src/scenes/BenchScenes.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "src/devtools/AssetsOverview.h"
#include "src/devtools/BakedHoleManager.h"
#include "src/devtools/CaptureShadowTexture.h"
#include "src/devtools/ContourGradientGenerator.h"
#include "src/devtools/DebugObjectSpawner.h"
#include "src/devtools/DivotMaterialColorTester.h"
#include "src/devtools/DivotShowcaseSpawner.h"
#include "src/devtools/ForceAmbientLightingTool.h"
#include "src/devtools/SpawnTrees.h"
#include "src/devtools/UI_GrassType.h"
#include "src/environment/biome/BiomeSettings.h"
#include "src/environment/features/FeatureTemplates.h"
#include "src/scenes/DivotLooks.h"
#include "src/scenes/HoleFeatures.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Features::Effects::Dev;
using namespace Features::HoleMap::Dev;

// The light is directional, so its rotation alone sets the lighting and the object can stay at the
// origin.
void Sun(Vector3 euler) {
  auto* light = GameObject::Create("Sun")->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->transform()->SetEulerAngles(euler);
}

// Gives the settings the benches share and returns the camera, so that a builder can change what
// differs, such as an orthographic view or a skybox in place of the solid colour.
engine::Camera* MainCamera(Vector3 at, Vector3 euler) {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles(euler);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 3000;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0.55f, 0.68f, 0.80f, 1};
  return camera;
}

// Each call makes a new material, so recolouring one object later leaves the others as they are.
std::shared_ptr<engine::Material> Flat(const char* shader, const char* name, Color colour) {
  auto m = std::make_shared<engine::Material>(shader);
  m->SetName(name);
  m->SetColor("_Color", colour);
  return m;
}

// A square of `size` metres on the ground with white vertex colours (the terrain shader
// multiplies by them).
std::shared_ptr<engine::Mesh> GroundPlane(float size) {
  auto m = std::make_shared<engine::Mesh>("BenchGround");
  const float h = size / 2;
  m->SetVertices({{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}});
  m->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
  m->SetUVs(0, std::vector<engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  m->SetColors(std::vector<Color>(4, Color(1, 1, 1, 1)));
  // Both triangles are wound so that the cross product of their edges points up, in line with the
  // normals. Swapping two indices would turn that half of the square to face the ground.
  const int tris[] = {0, 2, 1, 1, 2, 3};
  m->SetTriangles(tris, 0);
  return m;
}

// The final size is `size` times `scale`: size 1 with scale {30, 1, 48} gives 30 by 48 m, and the
// gallery's 10 m plane with {30, 1, 30} gives 300 by 300 m. The object stays at its parent's
// origin unless the caller moves it.
GameObject* Ground(const char* name, engine::Transform* parent, float size, Vector3 scale,
                   std::shared_ptr<engine::Material> material) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshFilter>()->SetMesh(GroundPlane(size));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

engine::TextMesh* WorldLabel(engine::Transform* parent, Vector3 at, Vector3 euler, const std::string& text, float size) {
  GameObject* go = GameObject::Create("Label_" + text, parent);
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles(euler);
  auto* label = go->AddComponent<engine::TextMesh>();
  label->characterSize = size;
  label->SetColor({1, 1, 1, 1});
  label->SetText(text);
  return label;
}

// ---- Divot board ----------------------------------------------------------------------

// The models are shown four times their size at hit power 1, so a board of 3 m cells reads
// from above.
constexpr float kShowScale = 4.0f;
// Looking straight down with the rows running left to right.
const Vector3 kBoardView{90, -90, 0};

// The braces fill MaterialSet by position, so the order grass, wilds, bunker has to follow the
// order of its members.
MaterialSet Set(const TurfMaterials& t) { return {t.grass, t.wilds, t.bunker}; }

// Builds two levels: the model carries the uniform show scale and the "Mark" child the width and
// length. The model can then be rescaled as a whole without changing the proportions of the mark.
// A spawn scale of 0.95 gives the model a scale of 4 * 0.95 = 3.8.
GameObject* Mark(engine::Transform* parent, const char* name, Vector3 at, float width, float length, float spawnScale,
                 const std::shared_ptr<engine::Material>& look) {
  GameObject* model = GameObject::Create(name, parent);
  model->transform()->SetLocalPosition(at);
  model->transform()->SetLocalScale(Vector3::one() * (kShowScale * spawnScale));
  GameObject* mark = GameObject::Create("Mark", model->transform());
  mark->transform()->SetLocalScale({width, 1, length});
  mark->AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::GroundQuad());
  mark->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
  return model;
}

// The looks are fetched once and the lambda holds copies of them, so it can still build a tester
// after this function has returned. The three models start with the grass look, and the tester
// gets the full sets to choose from.
engine::PrefabRef TesterTemplate() {
  auto presets = DivotLooks::Presets();
  const MaterialSet divots = Set(DivotLooks::DivotMaterials());
  const MaterialSet pitches = Set(DivotLooks::PitchMaterials());
  const MaterialSet clumps = Set(DivotLooks::ClumpMaterials());
  auto shadow = DivotLooks::ClumpShadowMaterial();
  return engine::MakePrefab("DivotTester", [=](GameObject& root) {
    auto* tester = root.AddComponent<DivotMaterialColorTester>();
    // Stacked down the cell as seen from above (screen up is -x): divot, pitch mark, clump,
    // each at its size for a hit of power 1.
    tester->divotRoot = Mark(root.transform(), "Divot", {-1.2f, 0.01f, 0}, DivotLooks::DivotWidth, DivotLooks::DivotLength,
                             0.8f + 0.15f, divots.grass);
    // The sum gives 1.25 and the show scale makes it 5, against 3.8 for the divot and 4 * 1.8 =
    // 7.2 for the clump.
    tester->pitchRoot =
        Mark(root.transform(), "PitchMark", {0, 0.01f, 0}, DivotLooks::PitchSize, DivotLooks::PitchSize, 1.0f + 0.25f, pitches.grass);
    GameObject* clump = GameObject::Create("Clump", root.transform());
    clump->transform()->SetLocalPosition({1.2f, 0.1f, 0});
    clump->transform()->SetLocalScale(Vector3::one() * (kShowScale * (1.5f + 0.3f)));
    clump->transform()->SetLocalEulerAngles({0, 25, 0});
    clump->AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::ClumpMesh());
    clump->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(clumps.grass);
    GameObject* plane = GameObject::Create("ShadowPlane", clump->transform());
    // This offset is in the clump's space, which is scaled by 7.2: -0.0125 becomes -0.09 m. From
    // the clump's height of 0.1 m that puts the shadow at 0.01 m, level with the divot and the
    // pitch mark. A change to the clump's height or scale needs a new offset here.
    plane->transform()->SetLocalPosition({0.01f, -0.0125f, -0.01f});
    plane->transform()->SetLocalScale({0.09f, 1, 0.07f});
    plane->AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::GroundQuad());
    plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shadow);
    tester->clumpsRoot = clump;
    tester->presetsDivot = presets;
    tester->presetsPitch = presets;
    tester->presetsClumps = presets;
    tester->materialsDivot = divots;
    tester->materialsPitch = pitches;
    tester->materialsClumps = clumps;
  });
}

void SurfaceLabel() {
  GameObject* canvasObject = GameObject::Create("BenchCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  GameObject* go = GameObject::Create("UI_GrassType", canvasObject->transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  // Anchors and pivot all sit in the top left corner, so the offset {16, -12} puts the label's own
  // corner 16 units to the right of the canvas corner and 12 below it.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({16, -12});
  rt->SetSizeDelta({900, 80});
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetColor({1, 1, 1, 1});
  text->raycastTarget = false;
  go->SetActive(false);  // the label first
  go->AddComponent<UI_GrassType>()->label = text;
  go->SetActive(true);
}

// Hit powers 5 m apart down the picture, tags 3 m apart across it.
constexpr float kBoardRowSpacing = 5.0f;

void BuildDivotBoardScene() {
  Sun({55, 40, 0});
  // The camera stands off the origin towards +x and -z, the two sides where the tag names and the
  // hit powers are written, so that the labels fit in the picture with the board.
  auto* camera = MainCamera({0.8f, 40, -1.3f}, kBoardView);
  camera->orthographic = true;
  camera->orthographicSize = 10.8f;
  Ground("Turf", nullptr, 1, {30, 1, 48}, Flat("Diffuse", "BoardTurf", {0.33f, 0.55f, 0.19f, 1}));

  GameObject* board = GameObject::Create("DivotShowcase");
  board->SetActive(false);  // data first: the board is laid out at start
  auto* spawner = board->AddComponent<DivotShowcaseSpawner>();
  spawner->testerPrefab = TesterTemplate();
  spawner->spacingX = kBoardRowSpacing;
  board->SetActive(true);

  // Tag names under the board, hit powers at its left (screen right is +z, screen up -x).
  engine::Transform* labels = GameObject::Create("BoardLabels")->transform();
  // Centres the labels on the origin: n items at spacing s start at -s * (n - 1) / 2. Three hit
  // powers 5 m apart give -5, 0 and 5. The count is cast to float before 1 is taken off, because
  // an unsigned size of 0 would wrap to a huge number.
  const float tagsFrom = -spawner->spacingZ * (static_cast<float>(spawner->surfaceTags.size()) - 1) / 2;
  const float powersFrom = -spawner->spacingX * (static_cast<float>(spawner->hitPowers.size()) - 1) / 2;
  // The last hit power lies at -powersFrom, since the row is symmetric, and the names go 2.4 m
  // beyond it. With three powers that is 5 + 2.4 = 7.4.
  const float below = -powersFrom + 2.4f;
  for (std::size_t i = 0; i < spawner->surfaceTags.size(); ++i)
    WorldLabel(labels, {below, 0.05f, tagsFrom + spawner->spacingZ * static_cast<float>(i)}, kBoardView,
               spawner->surfaceTags[i], 0.42f);
  for (std::size_t j = 0; j < spawner->hitPowers.size(); ++j)
    WorldLabel(labels, {powersFrom + spawner->spacingX * static_cast<float>(j), 0.05f, tagsFrom - 2.6f}, kBoardView,
               "HP " + Shared::NumberText::Fixed(spawner->hitPowers[j], 1), 0.5f);
  SurfaceLabel();
}

// ---- Asset gallery ----------------------------------------------------------------------

constexpr float kPlaneSize = 10.0f;  // the gallery measures its ground as a 10 m plane, scaled

void BuildAssetGalleryScene() {
  // The templates are registered before the tree, foliage and rock sets are loaded further down.
  Features::HoleMap::FeatureTemplates::RegisterAll();
  Sun({45, 240, 0});
  // From the side with the sun behind: rocks and plants on the left, the tree columns
  // (tier 4 to tier 1, left to right) on the right.
  auto* camera = MainCamera({45, 85, -12}, {0, 0, 0});
  camera->transform()->LookAt({-70, 0, -12});
  camera->fieldOfView = 60;

  GameObject* overviewObject = GameObject::Create("AssetsOverview");
  overviewObject->SetActive(false);
  // The ground is a child of the overview's object, so it is switched on together with it. Its
  // mesh has to stay kPlaneSize wide, with the real size in the scale, for the gallery to measure
  // it correctly.
  GameObject* ground = Ground("Ground", overviewObject->transform(), kPlaneSize, {30, 1, 30},
                              Flat("Talvik/Terrain", "GalleryGround", {0.30f, 0.50f, 0.18f, 1}));
  auto* overview = overviewObject->AddComponent<AssetsOverview>();
  overview->_ground = ground->transform();
  overview->_trees = Features::HoleMap::TreesSO::Load();
  overview->_foliage = Features::HoleMap::FoliageSO::Load();
  overview->_rocks = Features::HoleMap::RocksSO::Load();
  overviewObject->SetActive(true);

  GameObject* controllerObject = GameObject::Create("AssetsOverviewController");
  auto* controller = controllerObject->AddComponent<AssetsOverviewController>();
  controller->_shadowBaker = BuildShadowBaker(controllerObject->transform());
}

// ---- Image tools ----------------------------------------------------------------------

constexpr int kContourSize = 256;

// A contour map: green rings on dark ground, as a survey's height lines.
std::shared_ptr<engine::Texture2D> ContourMap() {
  auto texture = std::make_shared<engine::Texture2D>(kContourSize, kContourSize);
  texture->SetName("ContourMap");
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(kContourSize) * kContourSize, {38, 44, 58, 255});
  for (int y = 0; y < kContourSize; ++y)
    for (int x = 0; x < kContourSize; ++x) {
      const float r = std::hypot(static_cast<float>(x) - 110, static_cast<float>(y) - 120);
      // A pixel is green when its distance from (110, 120) is less than 2 past a multiple of 48.
      // That makes a dot in the middle and rings 2 pixels wide at 48, 96, 144 and 192; the two
      // outer ones run off the edges of the image.
      if (std::fmod(r, 48.0f) < 2.0f && r < 200) pixels[static_cast<std::size_t>(y) * kContourSize + x] = {0, 255, 0, 255};
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

void BuildImageToolsScene() {
  Sun({60, 30, 0});
  auto* camera = MainCamera({0, 30, 0}, {90, 0, 0});
  // An orthographic view from straight above shows the pieces without perspective, so their
  // outlines keep their shape in the capture.
  camera->orthographic = true;
  camera->orthographicSize = 6;
  camera->backgroundColor = {0.92f, 0.84f, 0.55f, 1};
  // Blue pieces on sand: the capture turns the blue into black and the rest white.
  for (auto [x, z, s] : {std::tuple{-3.0f, 1.0f, 3.0f}, std::tuple{2.5f, -1.5f, 2.0f}, std::tuple{3.5f, 3.0f, 1.2f}})
    Ground("BluePiece", nullptr, 1, {s, 1, s}, Flat("Unlit/Color", "ShadowBlue", {0.1f, 0.2f, 0.95f, 1}))
        ->transform()
        ->SetPosition({x, 0, z});

  GameObject* contourObject = GameObject::Create("ContourGradientGenerator");
  auto* contour = contourObject->AddComponent<Developer::ContourGradientGenerator>();
  contour->_sourceTexture = ContourMap();
  contour->_blurAmount = 1;
  contour->_outputPath = "benches/contour_gradient.png";

  GameObject* captureObject = GameObject::Create("CaptureShadowTexture");
  // The capture component gets its camera while the object is off, so the reference is there when
  // it wakes.
  captureObject->SetActive(false);
  captureObject->AddComponent<Developer::CaptureShadowTexture>()->_camera = camera;
  captureObject->SetActive(true);
}

// ---- Baked hole ----------------------------------------------------------------------

constexpr int kShadowTextureSize = 256;
constexpr float kBakedHalfExtent = 300;  // metres about the origin that the far texture covers
constexpr float kCrownRadius = 3.4f;     // of the broadleaf the field is made of

// A tree's place in the world and the factor by which its crown differs from kCrownRadius.
struct Footprint {
  Vector3 at;
  float scale;
};

// The soft round shadows of the trees, as the bake would have left them over `halfExtent`
// metres about the origin.
std::shared_ptr<engine::Texture2D> BakedShadows(const char* name, const std::vector<Footprint>& trees, float halfExtent) {
  const int n = kShadowTextureSize;
  auto texture = std::make_shared<engine::Texture2D>(n, n);
  texture->SetName(name);
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(n) * n, {0, 0, 0, 255});
  // The texture spans 2 * halfExtent metres: 256 / 600 is about 0.43 pixels per metre for the far
  // one, and 256 / 300 about 0.85 for the near one. A tree at the origin lands on pixel 128 in
  // both.
  const float pixelsPerMetre = static_cast<float>(n) / (2 * halfExtent);
  for (const Footprint& tree : trees) {
    const float cx = (tree.at.x + halfExtent) * pixelsPerMetre, cy = (tree.at.z + halfExtent) * pixelsPerMetre;
    // At scale 1 the crown is about 1.45 pixels in the far texture. The lower limit of one pixel
    // keeps small trees from vanishing between pixel centres, and keeps the division by r below
    // away from zero.
    const float r = std::max(1.0f, kCrownRadius * tree.scale * pixelsPerMetre);
    // The square around the crown is clipped to the texture. A tree across the border paints the
    // part that lies inside, and for one wholly outside the loops have nothing to run over.
    for (int y = std::max(0, static_cast<int>(cy - r)); y <= std::min(n - 1, static_cast<int>(cy + r)); ++y)
      for (int x = std::max(0, static_cast<int>(cx - r)); x <= std::min(n - 1, static_cast<int>(cx + r)); ++x) {
        // Distance from the pixel's centre, hence the 0.5, as a share of the radius: 0 in the
        // middle of the crown and 1 at its rim.
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / r;
        if (d >= 1) continue;
        auto& p = pixels[static_cast<std::size_t>(y) * n + x];
        // The shadow fades from 210 in the middle to 157 at half the radius and 0 at the rim.
        // Taking the larger value rather than the sum keeps overlapping crowns from overflowing
        // the byte.
        p.r = std::max<std::uint8_t>(p.r, static_cast<std::uint8_t>(210 * (1 - d * d)));
      }
  }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

// Stands in for the bake that made the hole's shadow textures: once the tree field has grown
// (the roots wake in order, the field first), paints a shadow under every tree.
class BakedShadowsOfTheField : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.BakedShadowsOfTheField")
 public:
  engine::Ref<BakedHoleManager> manager;
  std::string treeName;

 protected:
  // Reads `manager` and `treeName`, which the scene builder sets after adding this component, so
  // it has to run once the builder is through and the trees exist. Without a manager it does
  // nothing.
  void Awake() override {
    BakedHoleManager* target = manager.get();
    if (!target) return;
    std::vector<Footprint> footprints;
    // Searches the root objects alone, so trees placed under a parent would get no shadow. For a
    // root the local scale is also the world scale, and x stands for the whole tree, which assumes
    // an even scale.
    for (GameObject* go : gameObject()->scene()->GetRootGameObjects())
      if (go->name() == treeName) footprints.push_back({go->transform()->position(), go->transform()->localScale().x});
    // The same trees are painted twice, over 300 m and over 150 m about the origin. Both extents
    // have to agree with the last two values of "_ShadowBakeArea", or the shadows would shift away
    // from the trees.
    target->_farShadows = BakedShadows("BakedShadowsFar", footprints, kBakedHalfExtent);
    target->_nearShadows = BakedShadows("BakedShadowsNear", footprints, kBakedHalfExtent / 2);
  }
};

void BuildBakedHoleScene() {
  Features::HoleMap::FeatureTemplates::RegisterAll();
  Sun({45, 120, 0});
  auto* camera = MainCamera({0, 60, -140}, {22, 0, 0});
  camera->clearFlags = engine::CameraClearFlags::Skybox;
  // The casters were used up by the bake.
  camera->cullingMask &= ~(1 << Features::HoleMap::FeatureTemplates::ShadowCasterLayer());
  Ground("Ground", nullptr, 1, {1200, 1, 1200}, Flat("Talvik/Terrain", "BakedGround", {0.30f, 0.52f, 0.18f, 1}));

  GameObject* managerObject = GameObject::Create("BakedHoleManager");
  // The manager stays off until its skybox is set and the forest below it has its tree prefab.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<BakedHoleManager>();
  manager->_skybox = std::make_shared<engine::Material>("Talvik/Sky");
  const auto trees = Features::HoleMap::TreesSO::Load();
  GameObject* forest = GameObject::Create("Forest", managerObject->transform());
  forest->SetActive(false);
  forest->AddComponent<SpawnTrees>()->treePrefab = trees->GetTreePrefabByIdAndTier(1, 4);
  forest->SetActive(true);
  managerObject->SetActive(true);
  // Created after the manager's object, so that it comes later among the roots and wakes when the
  // trees are there.
  auto* painter = GameObject::Create("BakedShadows")->AddComponent<BakedShadowsOfTheField>();
  painter->manager = manager;
  // Has to match the name of the spawned copies of the prefab chosen above. With another tree or
  // tier and the old name, no footprint is found and both textures stay black.
  painter->treeName = "Broadleaf_Tier4(Clone)";
  // The area the textures cover, as the bake publishes it.
  engine::Shader::SetGlobalVector("_ShadowBakeArea", {0, 0, kBakedHalfExtent, kBakedHalfExtent / 2});

  GameObject* ambientObject = GameObject::Create("ForceAmbientLightingTool");
  ambientObject->SetActive(false);
  ambientObject->AddComponent<ForceAmbientLightingTool>()->_ambientLighting =
      std::make_shared<Features::HoleMap::AmbientSHLightingPreset>(Features::HoleMap::BiomeSettings::LoadAmbientPreset());
  ambientObject->SetActive(true);

  GameObject* spawnerObject = GameObject::Create("DebugObjectSpawner");
  spawnerObject->SetActive(false);
  const auto rocks = Features::HoleMap::RocksSO::Load();
  auto* spawner = spawnerObject->AddComponent<Developer::DebugObjectSpawner>();
  for (int id : {1, 2, 3}) spawner->_objectsToSpawn.push_back(rocks->GetRockById(id));
  spawnerObject->SetActive(true);
}

}  // namespace

// Nothing is created here; the lambdas keep the builders until a scene of that name is built.
void RegisterBenchScenes() {
  engine::SceneManager::RegisterScene(DivotBoardSceneName, [](engine::Scene&) { BuildDivotBoardScene(); });
  engine::SceneManager::RegisterScene(AssetGallerySceneName, [](engine::Scene&) { BuildAssetGalleryScene(); });
  engine::SceneManager::RegisterScene(ImageToolsSceneName, [](engine::Scene&) { BuildImageToolsScene(); });
  engine::SceneManager::RegisterScene(BakedHoleSceneName, [](engine::Scene&) { BuildBakedHoleScene(); });
}

}  // namespace Talvik::Scenes
