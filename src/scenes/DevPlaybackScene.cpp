/*
 * Registers two developer scenes and builds them from code. The first adds a pin marker, a shot
 * log, the developer panel, a feature menu, gauges and settings mocks to the playback scene; the
 * menu and gauges hang on the canvas that BuildDevPanel returns. The panel makes its buttons only
 * on waking, so FeatureMenuBinding connects the menu button later, in Start. The second scene is a
 * flat ground with a sampler and the ranges it is to sweep.
 */
#include "src/scenes/DevPlaybackScene.h"

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "src/devtools/DevFeatureToggler.h"
#include "src/devtools/HostSettingsMocks.h"
#include "src/devtools/MetricsGauge.h"
#include "src/devtools/PinTargetMarker.h"
#include "src/devtools/PowerEstimateSampler.h"
#include "src/devtools/ReplayShotLog.h"
#include "src/scenes/DevPanelTemplate.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Scenes {
namespace {

using engine::GameObject;

// These repeat the private button size and gap in DevPanelTemplate.cpp; change them together, or
// the menu no longer lines up with the right drawer.
constexpr float kMenuButtonWidth = 150;
constexpr float kMenuButtonHeight = 60;
constexpr float kMenuGap = 12;

// The panel makes its buttons when it wakes, after the scene is built: the feature-menu button
// is bound to the toggler once everything is awake.
class FeatureMenuBinding final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.FeatureMenuBinding")
 public:
  engine::Ref<Developer::SharedDevUI> panel;
  engine::Ref<Developer::DevFeatureToggler> toggler;

 protected:
  // Finds the button by name, which works because the templates are named with EnumName of their
  // member. Empty entries are skipped, and without a matching button nothing is bound.
  void Start() override {
    if (!panel || !toggler) return;
    for (const auto& copy : panel->AvailableButtons())
      if (copy && copy->name() == engine::EnumName(Developer::DevButtons::FeatureToggleButton))
        if (auto* button = copy->GetComponent<engine::Button>())
          button->onClick.Add(toggler.get(), [t = toggler, button] {
            // The toggler is checked again at each click. The button can be a plain pointer
            // because the callback sits in its own onClick.
            if (t) t->ToggleFeatureMenu(button);
          });
  }
};

// The feature toggler "DevFeatureToggler": its menu (hidden at first) is a column of switches
// left of the panel's right drawer, opened by the panel's "FeatureToggleButton".
void BuildFeatureToggler(engine::Transform* canvas, Developer::SharedDevUI& panel) {
  using Developer::DevFeatureToggler;
  GameObject* togglerObject = GameObject::Create("DevFeatureToggler", canvas);
  // The drawer is 24 from the edge and 150 wide, so with the gap the menu's right edge lies at
  // -186.
  PlaceDevWidget(togglerObject, {1, 0.5f}, {1, 0.5f}, {-24 - kMenuButtonWidth - kMenuGap, 0}, {kMenuButtonWidth, 0});
  auto* toggler = togglerObject->AddComponent<DevFeatureToggler>();
  GameObject* menu = GameObject::Create(DevFeatureToggler::MenuName, togglerObject->transform());
  PlaceDevWidget(menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kMenuButtonWidth, 0});
  using Toggle = void (DevFeatureToggler::*)(engine::Button*);
  // A null method marks the switch that calls IterateGreenVis, which takes no button, unlike the
  // other toggles.
  const std::tuple<const char*, const char*, Toggle> switches[] = {
      {"TreesButton", "Trees", &DevFeatureToggler::ToggleTrees},
      {"GrassButton", "Grass", &DevFeatureToggler::ToggleGrass},
      {"BushesButton", "Bushes", &DevFeatureToggler::ToggleBushes},
      {"PostProcessingButton", "Post FX", &DevFeatureToggler::TogglePostProcessing},
      {"GreenVisButton", "Green vis", nullptr},
  };
  const int count = static_cast<int>(std::size(switches));
  // Half the column's height: (5 * 60 + 4 * 12) / 2 = 174. Top edges then fall at 174, 102, 30,
  // -42 and -114, and the last button ends at -174, so the column is centred.
  const float top = (count * kMenuButtonHeight + (count - 1) * kMenuGap) / 2;
  for (int i = 0; i < count; ++i) {
    const auto& [name, caption, toggle] = switches[i];
    GameObject* go = GameObject::Create(name, menu->transform());
    engine::Button* button = MakeDevButton(*go, caption);
    PlaceDevWidget(go, {0.5f, 0.5f}, {0.5f, 1}, {0, top - i * (kMenuButtonHeight + kMenuGap)},
                   {kMenuButtonWidth, kMenuButtonHeight});
    // A plain copy to capture, since C++17 lambdas cannot capture a structured binding.
    const Toggle method = toggle;
    if (method)
      button->onClick.Add(toggler, [toggler, button, method] { (toggler->*method)(button); });
    else
      button->onClick.Add(toggler, [toggler] { toggler->IterateGreenVis(); });
  }
  menu->SetActive(false);
  // Sits on the toggler's object, not on the menu, which is inactive and would hold back Start.
  // Its fields can be set after adding because only Start reads them.
  auto* binding = togglerObject->AddComponent<FeatureMenuBinding>();
  binding->panel = &panel;
  binding->toggler = toggler;
}

// Frame-time and memory gauges in the top-left corner, hidden until "send FPSGaugeHelper
// ToggleGauge": a dial of presented frame time (its needles sweep 15-50 ms), the frame rate
// read-out and the device's memory in gigabytes.
void BuildGauges(engine::Transform* canvas) {
  GameObject* gauges = GameObject::Create("Gauges", canvas);
  // The width holds the dial at 10 to 110, the frame rate at 120 to 220 and the memory gauge at
  // 230 to 320, with 10 left over.
  PlaceDevWidget(gauges, {0, 1}, {0, 1}, {24, -24}, {330, 120});
  gauges->AddComponent<engine::Image>()->SetColor({0.02f, 0.04f, 0.08f, 0.8f});
  gauges->SetActive(false);

  GameObject* dial = GameObject::Create("FrameTimeGauge", gauges->transform());
  PlaceDevWidget(dial, {0, 0.5f}, {0, 0.5f}, {10, 0}, {100, 100});
  dial->SetActive(false);  // fields first
  auto* frameTime = dial->AddComponent<Developer::MetricsGauge>();
  frameTime->_gaugeMetric = Developer::GaugeMetric::PresentedFrameTime;
  const auto needle = [&](const char* name, engine::Color colour, float length) {
    GameObject* go = GameObject::Create(name, dial->transform());
    // Pointing right at rotation 0: the dial sweeps over the top from its minimum on the left.
    PlaceDevWidget(go, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {length, 4});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->raycastTarget = false;
    return go->transform();
  };
  // Each needle turns about its left end at the dial's centre; lengths 46 and 38 stay within the
  // dial's half-width of 50.
  frameTime->_smoothNeedle = needle("SmoothNeedle", {0.2f, 0.8f, 1, 1}, 46);
  frameTime->_immediateNeedle = needle("ImmediateNeedle", {1, 1, 1, 0.8f}, 38);
  dial->SetActive(true);

  const auto text = [&](const char* name, float x) {
    GameObject* go = GameObject::Create(name, gauges->transform());
    PlaceDevWidget(go, {0, 0.5f}, {0, 0.5f}, {x, 0}, {100, 100});
    auto* label = go->AddComponent<engine::Text>();
    label->SetFontSize(22);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor({1, 1, 1, 1});
    label->raycastTarget = false;
    return go;
  };
  GameObject* fpsObject = text("FpsCounter", 120);
  fpsObject->AddComponent<Developer::FpsCounter>()->_fpsCounterText = fpsObject->GetComponent<engine::Text>();
  GameObject* memory = GameObject::Create("MemoryGauge", gauges->transform());
  PlaceDevWidget(memory, {0, 0.5f}, {0, 0.5f}, {230, 0}, {90, 90});
  memory->AddComponent<engine::Image>();
  memory->SetActive(false);  // fields first
  auto* ram = memory->AddComponent<Developer::MetricsGauge>();
  ram->_gaugeMetric = Developer::GaugeMetric::SystemRAM;
  GameObject* gigabytes = text("MemoryText", 0);
  // The text helper parents its label to the gauge strip, so this one is moved into the memory
  // gauge and placed afresh.
  gigabytes->transform()->SetParent(memory->transform(), false);
  PlaceDevWidget(gigabytes, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
  gigabytes->GetComponent<engine::Text>()->SetColor({0, 0, 0, 1});
  ram->_memoryText = gigabytes->GetComponent<engine::Text>();
  memory->SetActive(true);

  // Kept outside the hidden gauges, on an active object of its own, so it can still receive the
  // message that shows them.
  GameObject::Create("FPSGaugeHelper")->AddComponent<Developer::FPSGaugeHelper>()->_gaugeParent = gauges;
}

// The playback scene comes first because the panel looks up some of its objects on waking.
void BuildDevPlaybackScene() {
  BuildPlaybackScene();
  GameObject* marker = GameObject::Create("ShotTargetMarker");
  marker->AddComponent<Developer::PinTargetMarker>();
  GameObject::Create("ReplayShotLog")->AddComponent<Developer::ReplayShotLog>();
  const DevPanelParts parts = BuildDevPanel({{Developer::DevButtons::FeatureToggleButton, Developer::ButtonPlacement::Right}});
  BuildFeatureToggler(parts.canvas, *parts.panel);
  BuildGauges(parts.canvas);
  // The host's settings messages as the editor's mocks send them.
  GameObject::Create("MockMeasurement")->AddComponent<Developer::MockMeasurement>();
  GameObject::Create("MockUITraits")->AddComponent<Developer::MockUITraits>();
}

// Flat fairway 400 m square for the sampler's sweeps.
void BuildPowerEstimateSamplerScene() {
  BuildShotSimulator();
  // The layers must exist before NameToLayer looks them up below.
  Shared::Layers::InstallProjectLayers();
  auto mesh = std::make_shared<engine::Mesh>("SamplerGround");
  mesh->SetVertices({{-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}});
  // Both triangles wind the same way, so the whole square faces up.
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(triangles, 0);
  // One mesh serves two colliders: the physics surface and the terrain-type surface, told apart by
  // tag and layer.
  for (auto [name, tag, layer] : {std::tuple{"Terrain_Physics", "Physics", Shared::Layers::PhysicsTerrainLayerName},
                                  std::tuple{"Fairway", "Fairway", Shared::Layers::TerrainTypeLayerName}}) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  }
  auto* sampler = GameObject::Create("PowerEstimateSampler")->AddComponent<Features::ShotSim::Test::PowerEstimateSampler>();
  // Each range divides evenly by one less than its step count: 6000 / 6 = 1000, 40 / 8 = 5, 90 /
  // 30 = 3, 350 / 35 = 10, and for putts 10 / 40 = 0.25.
  auto& drive = *sampler->_driveEstimateData;
  drive.SpinRange = 6000;
  drive.SpinSteps = 7;
  drive.ElevationRange = 40;
  drive.ElevationSteps = 9;
  drive.SpeedRange = 90;
  drive.SpeedSteps = 31;
  drive.DistanceRange = 350;
  drive.DistanceSteps = 36;
  sampler->_puttEstimateData->SpeedRange = 10;
  sampler->_puttEstimateData->SpeedSteps = 41;
}

}  // namespace

// Only stores the builders under their names; no objects are made until a builder runs.
void RegisterDevScenes() {
  engine::SceneManager::RegisterScene(DevPlaybackSceneName, [](engine::Scene&) { BuildDevPlaybackScene(); });
  engine::SceneManager::RegisterScene(PowerEstimateSamplerSceneName,
                                      [](engine::Scene&) { BuildPowerEstimateSamplerScene(); });
}

}  // namespace Talvik::Scenes
