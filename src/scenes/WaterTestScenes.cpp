/*
 * Registers three test scenes, each built in code on top of the shared hole scene. In the shore
 * and green reading scenes LoadOneHole asks the hole map for the seaside hole once it starts; in
 * the latter, GreenReadingHarness waits for the channel's load-finished event before it places the
 * camera and switches the reading on. The third scene builds a scrolling hole list on a canvas and
 * gives a mock course to the selection harness. The builders mostly wire references together, and
 * the hole-dependent work follows later through component callbacks and events.
 */
#include "src/scenes/WaterTestScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/environment/greenreading/GreenReading.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holeselection/TestingHoleSelection.h"
#include "src/environment/water/OceanFeatures.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::Scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Loads one hole on its first frame.
class LoadOneHole : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.LoadOneHole")
 public:
  engine::Ref<Features::HoleMap::HoleMap> holeMap;
  std::string url = SeasideHoleUrl;

 protected:
  // The load waits for Start because holeMap is assigned after AddComponent has returned; at
  // construction the reference is still empty. Without a map nothing is loaded.
  void Start() override {
    if (holeMap) holeMap->LoadHole(url);
  }
};

// Switches green reading on for the loaded hole's pin, seen from its first tee, and puts the
// camera above the green looking along the line.
class GreenReadingHarness : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.GreenReadingHarness")
 public:
  engine::Ref<Features::HoleMap::HoleMap> holeMap;
  engine::Ref<Features::GreenReading::GreenReading> reading;
  engine::Ref<engine::Camera> camera;

 protected:
  void OnEnable() override {
    // The handler captures this, so the token is kept and OnDisable removes the handler with it.
    // Otherwise the channel could call into a harness that is disabled or gone.
    _token = HoleMapChannel()->OnLoadHoleMapFinished.Add(this, [this] { OnLoaded(); });
  }
  void OnDisable() override { HoleMapChannel()->OnLoadHoleMapFinished.Remove(_token); }

 private:
  void OnLoaded() {
    if (!holeMap || !reading) return;
    auto* pins = holeMap->Pins();
    auto* tees = holeMap->TeeBoxes();
    engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
    // Each test guards the one after it: the first set position may be read when the container is
    // known not to be empty, and its transform may still be null. Leaving here keeps the camera
    // and the reading as they were.
    if (!pin || !tees || tees->SetPositions().empty() || !tees->SetPositions().begin()->second) return;
    Vector3 pinAt = pin->position(), teeAt = tees->SetPositions().begin()->second->position();
    if (camera) {
      // Steeply down on the green, so the picture holds the green and its edge and no sea.
      Vector3 back = Vector3(teeAt.x - pinAt.x, 0, teeAt.z - pinAt.z).normalized();
      // Height is dropped from the direction, so back is a level unit vector from the pin towards
      // the tee. With the pin at (0, 0, 0) and the tee at (0, 5, 100), back is (0, 0, 1), the
      // camera stands at (0, 14, 9) and looks at (0, 0, -2), a point just beyond the pin.
      camera->transform()->SetPosition(pinAt + back * 9.0f + Vector3(0, 14, 0));
      camera->transform()->LookAt(pinAt - back * 2.0f);
    }
    // Outside the camera check, so the reading is switched on even when no camera was set.
    reading->Enable(pinAt, teeAt);
  }
  engine::EventToken _token;
};

std::shared_ptr<engine::Mesh> Dash() {
  // A flat dash along x in the x-y plane; laid on the ground by the particle's quarter turn.
  auto mesh = std::make_shared<engine::Mesh>("GreenReadingDash");
  // The corners span 1 along x and 0.24 along y, centred on the origin, so a particle scales and
  // turns the dash about its middle.
  mesh->SetVertices({{-0.5f, -0.12f, 0}, {-0.5f, 0.12f, 0}, {0.5f, 0.12f, 0}, {0.5f, -0.12f, 0}});
  mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  // Two triangles share the diagonal from corner 0 to corner 2 and wind the same way, matching the
  // normals towards -z. Reversing one of them would turn its face away from the other.
  const int tris[] = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

// Places an element relative to its parent, reusing a RectTransform that is already there. On an
// axis where both anchors are equal, size is the element's own size; where they span the parent,
// size is added to the parent's, so a negative value leaves a margin.
engine::RectTransform* Rect(GameObject* go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
  auto* rt = go->GetComponent<engine::RectTransform>();
  if (!rt) rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

engine::Text* Label(engine::Transform* parent, const char* name, float y, float size, engine::Color color) {
  GameObject* go = GameObject::Create(name, parent);
  // A strip hung from the parent's top edge, so a more negative y lies lower. The width of -16
  // leaves 8 on either side, making it 164 in a cell 180 wide. The height follows the font: size
  // 26 gives 36.4.
  Rect(go, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-16, size * 1.4f});
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  // Labels sit on top of buttons here, so they must let the pointer through or they would take the
  // press.
  text->raycastTarget = false;
  return text;
}

// Describes how one list cell is put together. The labels are left without text and stored in the
// cell's fields, which is how the cell component reaches them.
engine::PrefabRef CellTemplate() {
  using Features::HoleSelection::HoleSelectionTableCell;
  return engine::MakePrefab("HoleCell", [](GameObject& root) {
    Rect(&root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {180, 200});
    auto* background = root.AddComponent<engine::Image>();
    background->SetColor({0.12f, 0.16f, 0.2f, 0.92f});
    root.AddComponent<engine::Button>();
    auto* cell = root.AddComponent<HoleSelectionTableCell>();
    engine::Transform* t = root.transform();
    cell->_holeText = Label(t, "Hole", -12, 24, {0.8f, 0.85f, 0.9f, 1});
    cell->_holeNumberText = Label(t, "HoleNumber", -50, 54, {1, 1, 1, 1});
    cell->_parText = Label(t, "Par", -120, 26, {0.8f, 0.85f, 0.9f, 1});
    cell->_distanceText = Label(t, "Distance", -155, 26, {0.55f, 0.85f, 1.0f, 1});
    auto* responder = cell->_distanceText->gameObject()->AddComponent<Shared::TextUIColorModeResponder>();
    responder->_text = cell->_distanceText;
    responder->_colorPreset = Shared::DynamicColor::ColorPreset::TextSecondary;
    responder->_overrideDynamicColor = Shared::DynamicColor::TextOrange;  // the selected cell's distance
    GameObject* mark = GameObject::Create("Selected", t);
    // A bar 8 high across the cell's bottom edge. Like the labels it ignores the pointer, so a
    // press on it still reaches the cell's button.
    Rect(mark, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 8});
    mark->AddComponent<engine::Image>()->SetColor({1.0f, 0.78f, 0.2f, 1});
    mark->GetComponent<engine::Image>()->raycastTarget = false;
    cell->_selectedIndicator = mark;
  });
}

// Two good holes and one whose archive does not exist.
constexpr const char* MockCourse = R"({"holes": [
  {"holeNumber": 1, "par": 4, "url": "assets://TargetRange/Sample/Hole01.zip"},
  {"holeNumber": 2, "par": 5, "url": "assets://DistanceRange/Sample/Hole01.zip"},
  {"holeNumber": 3, "par": 3, "url": "assets://Seaside/Sample/Missing.zip"}]})";

// Works from the outside in: canvas, view, scrolled content, then the table on the view. The table
// has its scroll view and cell template before the harness receives it together with the map
// channel and the mock course.
void BuildHoleSelectionTest() {
  HoleScene hole = BuildHoleScene();
  BuildStillMainCamera({-10, 30, -40}, {10, 0, 80});
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  GameObject* view = GameObject::Create("HoleList", canvasObject->transform());
  Rect(view, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 220});
  view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  GameObject* content = GameObject::Create("Content", view->transform());
  // Anchored to the view's left edge and stretched to its height, with a starting width of 1200.
  // At a cell width of 180, the three mock holes take 3 * 180 + 2 * 16 + 24 = 596 of it, counting
  // the gaps and side padding below.
  scroll->content = Rect(content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1200, 0});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16;
  // The vertical padding of 10 + 10 and a cell height of 200 add up to the view's height of 220,
  // so changing one of them means adjusting the others.
  row->padding = {12, 12, 10, 10};
  row->childAlignment = engine::TextAnchor::MiddleLeft;
  // Without this, spare width in the content would be shared out among the cells and a short list
  // would be spread apart.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  auto* table = view->AddComponent<Features::HoleSelection::HoleSelectionTable>();
  table->_scrollView = scroll;
  table->_cellPrefab = CellTemplate();

  auto* harness = GameObject::Create("TestingHoleSelection")
                      ->AddComponent<Features::HoleSelection::Test::TestingHoleSelection>();
  harness->_holeMapChannel = HoleMapChannel();
  harness->_mockData = MockCourse;
  harness->_table = table;
  // The flag keeps the value the harness was constructed with, as nothing here sets it. The
  // buttons are built once, so changing it later does not add or remove them.
  if (harness->_showGUIButtons) {
    float x = 24;
    for (auto [name, action] : {std::pair{"Light Mode", &Features::HoleSelection::Test::TestingHoleSelection::LightMode},
                                std::pair{"Dark Mode", &Features::HoleSelection::Test::TestingHoleSelection::DarkMode}}) {
      GameObject* button = GameObject::Create(name, canvasObject->transform());
      Rect(button, {0, 1}, {0, 1}, {0, 1}, {x, -24}, {160, 48});
      button->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.2f, 0.8f});
      button->AddComponent<engine::Button>()->onClick.Add(action);
      Label(button->transform(), "Label", -6, 22, {1, 1, 1, 1})->SetText(name);
      // Button width 160 plus a gap of 16, which puts the two buttons at x = 24 and x = 200.
      x += 176;
    }
  }
  (void)hole;
}

}  // namespace

void RegisterWaterTestScenes() {
  engine::SceneManager::RegisterScene(OceanShoreTestSceneName, [](engine::Scene&) {
    HoleScene hole = BuildHoleScene();
    // On the beach, looking out at the middle spray point and its rocks.
    BuildStillMainCamera({52, 9, 96}, {80, 1, 122});
    GameObject::Create("LoadOneHole")->AddComponent<LoadOneHole>()->holeMap = hole.holeMap;
  });
  engine::SceneManager::RegisterScene(GreenReadingTestSceneName, [](engine::Scene&) {
    HoleScene hole = BuildHoleScene();
    // The green alone: the sea of the seaside hole is the shore scene's business.
    std::erase_if(hole.setup->_holeMapExtensions, [](const auto& e) {
      // Matches the extension by its runtime type; a null entry yields null from the cast and
      // stays in the list. The removal has to come before the hole is loaded, and the loader is
      // created further down.
      return dynamic_cast<const Features::Water::OceanFeatures*>(e.get()) != nullptr;
    });
    // This is the view until the hole has loaded; the harness then moves this same camera above
    // the green.
    engine::Camera* camera = BuildStillMainCamera({0, 20, 120}, {20, 4, 165});
    GameObject* readingObject = GameObject::Create("GreenReading");
    auto* reading = readingObject->AddComponent<Features::GreenReading::GreenReading>();
    readingObject->AddComponent<Features::GreenReading::GreenReadingProvider>();
    reading->_particleMesh = Dash();
    reading->_lineParticleMaterial = std::make_shared<engine::Material>("Talvik/GreenReadingParticle");
    reading->_lineParticleMaterial->SetColor("_Color", {1, 1, 1, 0.95f});
    reading->_lineParticleMaterial->SetRenderQueue(3100);
    // Lines and spheres share one material object, so a later change of colour or render queue on
    // one shows on the other.
    reading->_sphereParticleMaterial = reading->_lineParticleMaterial;
    // Created ahead of the loader, so its subscription can be in place when the load-finished
    // event is raised.
    auto* harness = GameObject::Create("GreenReadingHarness")->AddComponent<GreenReadingHarness>();
    harness->holeMap = hole.holeMap;
    harness->reading = reading;
    harness->camera = camera;
    GameObject::Create("LoadOneHole")->AddComponent<LoadOneHole>()->holeMap = hole.holeMap;
  });
  engine::SceneManager::RegisterScene(HoleSelectionTestSceneName, [](engine::Scene&) { BuildHoleSelectionTest(); });
}

}  // namespace Talvik::Scenes
