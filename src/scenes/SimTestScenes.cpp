/*
 * Builds four bench scenes for the shot simulator: driving, putting, end-point checks and trigger
 * examples. Each starts with Bench, which makes the simulator, the playback provider and a report
 * object, then lays flat ground, places targets and a camera, and adds the test controllers.
 * Controllers are mostly created on inactive objects, filled in and then activated, so they wake
 * with their fields set. Labels pushed to the report are read when Report runs, so the log shows
 * their text at that moment.
 */
#include "src/scenes/SimTestScenes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ballflight/ball/GolfBallLook.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/ballflight/sim/PuttShotConditions.h"
#include "src/ballflight/sim/ShotSimulator.h"
#include "src/ballflight/sim/ShotSimulatorProvider.h"
#include "src/devtools/EndPointUnitTests.h"
#include "src/devtools/SimulatorTestBenches.h"
#include "src/devtools/SimulatorTestExamples.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/ShotSimulation.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace Test = Features::ShotSim::Test;
namespace ShotSim = Features::ShotSim;

namespace {

// Two decimals for each axis; snprintf cuts text that would outgrow the buffer instead of writing
// past it.
std::string Point(const Vector3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// Keeps a label to one log line. Newlines become spaces and leading spaces go, so "\n?" is logged
// as "?"; trailing spaces stay, and a blank text gives an empty string.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace

void SimBenchReport::Report() {
  for (const auto& label : labels) {
    // A world label wins over a UI text; an entry with neither still logs its name with an empty
    // value.
    std::string text = label.mesh ? label.mesh->text() : label.text ? label.text->text() : "";
    engine::Log::Info("Simulator bench: " + label.name + ": " + OneLine(text));
  }
  auto* playbacks = ShotSim::SimPlaybackEngineProvider::Instance();
  ShotSim::SimPlaybackEngine* playback = playbacks ? playbacks->CurrentPlayback() : nullptr;
  // back() needs at least one snapshot, so a missing playback, missing simulation or empty run
  // skips this line of the report.
  if (playback && playback->Sim() && !playback->Sim()->Snapshots.empty()) {
    // The last snapshot is the end of the simulated shot, not the ball's present place, so the
    // rest point and time are the same whether playback is running or has ended.
    const auto& last = playback->Sim()->Snapshots.back();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(last.Time));
    engine::Log::Info(std::string("Simulator bench: playback ") + (playback->IsPlaying() ? "running" : "ended") +
                      ", at rest at " + Point(last.Position) + " after " + seconds + " s");
  }
  engine::Log::Info("Simulator bench: " + std::to_string(engine::Debug::lines().size()) + " debug lines");
}

// Lets the engine call Report by its name. The table is static, so the returned pointer stays
// valid after the call.
const engine::MessageTable* SimBenchReport::Messages() const {
  static const auto table = engine::MessageTable::Of<SimBenchReport>({{"Report", &SimBenchReport::Report}});
  return &table;
}

namespace {

// Makes a new material on each call, so recolouring one object leaves the others alone.
std::shared_ptr<engine::Material> Flat(Color color) {
  auto material = std::make_shared<engine::Material>("Unlit/Color");
  material->SetColor(color);
  return material;
}

// A flat rectangle of one surface, as the hole loader lays terrain: the physics layer and the
// tagged terrain-type layer, the latter drawn.
void Ground(const char* surfaceTag, float x0, float x1, float z0, float z1, Color color) {
  // The layers must exist before the NameToLayer calls below.
  Shared::Layers::InstallProjectLayers();
  auto mesh = std::make_shared<engine::Mesh>(std::string(surfaceTag) + "Ground");
  // The corners run so that both triangles face up, which holds only while x0 < x1 and z0 < z1;
  // swapping one pair turns the ground face down.
  mesh->SetVertices({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
  mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(triangles, 0);
  GameObject* physics = GameObject::Create("Terrain_Physics");
  physics->SetTag("Physics");
  physics->SetLayer(engine::LayerMask::NameToLayer(Shared::Layers::PhysicsTerrainLayerName));
  // Both objects share one mesh, so the surface that physics hits and the one that tells the
  // terrain type cover exactly the same area.
  physics->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  GameObject* surface = GameObject::Create(surfaceTag);
  surface->SetTag(surfaceTag);
  surface->SetLayer(engine::LayerMask::NameToLayer(Shared::Layers::TerrainTypeLayerName));
  surface->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  surface->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
  surface->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(color));
}

Transform* Point(const char* name, Vector3 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  return go->transform();
}

// A thin coloured post standing on `at`, to see targets and cups from afar.
GameObject* Post(const char* name, Vector3 at, float height, float width, Color color) {
  GameObject* go = GameObject::Create(name);
  auto mesh = std::make_shared<engine::Mesh>(std::string(name) + "Post");
  const float w = width * 0.5f;
  // The mesh starts at y 0, so the object's position is the post's foot and a target's transform
  // lies on the ground rather than halfway up.
  mesh->SetVertices({{-w, 0, 0}, {-w, height, 0}, {w, height, 0}, {w, 0, 0}});
  const int triangles[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};  // both faces
  mesh->SetTriangles(triangles, 0);
  go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(color));
  go->transform()->SetPosition(at);
  return go;
}

engine::TextMesh* WorldLabel(const char* name, Vector3 at, float size, Color color, const std::string& text = "") {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* label = go->AddComponent<engine::TextMesh>();
  label->characterSize = size;
  label->SetColor(color);
  label->SetText(text);
  return label;
}

// The ball playbacks move: drawn larger than a real ball so it shows from the tee, with a
// trail that starts afresh with each playback.
GameObject* PlayedBall(Vector3 at, float drawnRadius) {
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition(at);
  // The drawn sphere is a child, so its size never touches the transform that playback moves. The
  // ball's position stays the simulated centre, whatever radius is drawn.
  GameObject* look = GameObject::Create(Features::Ball::GolfBallLook::MeshChildName, ball->transform());
  look->AddComponent<engine::MeshFilter>()->SetMesh(Features::Ball::GolfBallLook::SphereMesh(drawnRadius));
  look->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(Color(1, 1, 1, 1)));
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->time = 30;
  trail->widthMultiplier = drawnRadius;
  trail->SetSharedMaterial(Flat(Color(0.3f, 0.8f, 1, 1)));
  // The playback behaviour needs the trail to restart it, so the trail is created first and handed
  // over here.
  ball->AddComponent<Test::PlaybackBall>()->Trail = trail;
  return ball;
}

SimBenchReport* Bench(ShotSim::ShotSimulator** simulator = nullptr) {
  // BuildShotSimulator returns an active simulator, so it is in place before the playback provider
  // and before any controller the calling scene adds.
  ShotSim::ShotSimulator* sim = BuildShotSimulator();
  if (simulator) *simulator = sim;
  GameObject::Create("SimPlaybackEngineProvider")->AddComponent<ShotSim::SimPlaybackEngineProvider>();
  return GameObject::Create("SimBench")->AddComponent<SimBenchReport>();
}

constexpr Color kFairway(0.24f, 0.5f, 0.2f, 1);
constexpr Color kGreen(0.3f, 0.62f, 0.3f, 1);
constexpr Color kTargetRed(0.9f, 0.15f, 0.1f, 1);

// Sets all five launch values, so nothing is left over from the defaults. Zero spin axis and
// heading give a straight shot: the drive end-point check starts at x 0 and expects to stop at x
// 0.
void SetDrive(ShotSim::LaunchParameters& launch, float speed, float angle, float spin) {
  launch.BallSpeed_mps = speed;
  launch.ElevationAngle_deg = angle;
  launch.SpinRate_rpm = spin;
  launch.SpinAxis_deg = 0;
  launch.RelativeHeading_deg = 0;
}

void BuildDrivingTestScene() {
  Bench();
  Ground("Fairway", -600, 600, -100, 1000, kFairway);
  Transform* spawn = Point("SpawnPoint", Vector3(0, 0, 0));
  // The target is 20 m to the right at 170 m, about 171 m away and 6.7 degrees off the z axis, so
  // aiming at it visibly turns the shot.
  GameObject* target = Post("Target", Vector3(20, 0, 170), 10, 1.5f, kTargetRed);
  // The centre is raised by the real ball's radius, so the simulated ball rests on the ground; the
  // 0.3 is only the drawn size and reaches below it.
  GameObject* ball = PlayedBall(Vector3(0, 0.021336f, 0), 0.3f);
  BuildStillMainCamera(Vector3(0, 70, -70), Vector3(0, 0, 110));

  GameObject* go = GameObject::Create("DrivingTestController");
  go->SetActive(false);  // fields first
  auto* bench = go->AddComponent<Test::DrivingTestController>();
  bench->_spawnPoint = spawn;
  bench->_target = target->transform();
  bench->_ball = ball->transform();
  bench->_liveUpdateShotTrail = true;
  bench->_aimAtTarget = true;
  bench->_simCount = 10;
  SetDrive(*bench->_launchParameters, 55, 12, 2600);
  go->SetActive(true);
}

// Putt speeds and the distances they roll on the bench's own green, so the bench's speed
// estimate matches the ground it stands on.
class PuttTableFromGround final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.PuttTableFromGround")
 public:
  engine::Ref<Test::PuttingTestController> bench;
  engine::Ref<Transform> start;

 protected:
  // The scene sets bench and start after AddComponent, so the work waits for Start. If either is
  // missing, or there is no simulator, the bench keeps the estimate data it had.
  void Start() override {
    auto* simulator = ShotSim::ShotSimulatorProvider::Instance();
    if (!bench || !start || !simulator) return;
    auto table = std::make_shared<ShotSim::PuttShotEstimateDataSO>();
    // Runs 20 putts, from 0.25 to 5 m/s. The step is exact in binary floating point, so the sum
    // does not drift and the 5 m/s putt is included.
    for (float speed = 0.25f; speed <= 5.0f; speed += 0.25f) {
      auto shot = std::make_shared<ShotSim::PuttShotConditions>();
      // The bench's own ball is used so the table fits the putts it will play; BallData must be
      // set, as its radius is read below.
      shot->BallData = bench->BallData;
      shot->PuttData = std::make_shared<ShotSim::PuttParameters>();
      // Lifts the start by one radius, so the ball begins on the green and not half sunk in it.
      shot->PuttData->Position_m = start->position() + Vector3(0, bench->BallData->Radius, 0);
      shot->PuttData->BallSpeed_mps = speed;
      shot->PuttData->ElevationAngle_deg = 0;
      shot->PuttData->RelativeHeading_deg = 0;
      auto result = simulator->RunSingleSimulation(shot, 4000, std::nullopt, false);
      // A run without a result or metrics adds no row. The remaining rows are still in rising
      // order of speed.
      if (!result || !result->Metrics) continue;
      table->DistanceToSpeedData.push_back({speed, result->Metrics->TotalDistance});
    }
    table->SpeedRange = 5;
    // Counted from the rows kept, so it matches the table even when runs were skipped: 20 at most.
    table->SpeedSteps = static_cast<std::int32_t>(table->DistanceToSpeedData.size());
    // Assigned only once the table is filled, so the bench never sees it half built.
    bench->_shotEstimateData = table;
  }
};

void BuildPuttingTestScene() {
  SimBenchReport* report = Bench();
  Ground("Green", -30, 30, -15, 40, kGreen);
  Transform* spawn = Point("SpawnPoint", Vector3(0, 0, 0));
  // The cup lies about 6.18 m from the spawn point, slightly to the right, so the putt needs both
  // aiming and a matching speed.
  const Vector3 cup(1.5f, 0, 6);
  GameObject* cupPost = Post("Cup", cup, 1.2f, 0.04f, kTargetRed);
  GameObject* ball = PlayedBall(Vector3(0, 0.021336f, 0), 0.05f);
  BuildStillMainCamera(Vector3(-0.6f, 2.6f, -3.2f), Vector3(0.8f, 0, 4));

  GameObject* go = GameObject::Create("PuttingTestController");
  go->SetActive(false);
  auto* bench = go->AddComponent<Test::PuttingTestController>();
  bench->_spawnPoint = spawn;
  bench->_target = cupPost->transform();
  bench->_ball = ball->transform();
  bench->_liveUpdateShotTrail = true;
  bench->_aimAtTarget = true;
  bench->_adjustSpeedForTarget = true;
  auto& putt = *bench->_puttParameters;
  putt.BallSpeed_mps = 2;
  putt.ElevationAngle_deg = 0;
  putt.RelativeHeading_deg = 0;
  go->SetActive(true);

  // Made after the bench, whose pointer it needs. Its fields are set right after it is added, and
  // its Start fills the bench's estimate table.
  auto* table = GameObject::Create("PuttTable")->AddComponent<PuttTableFromGround>();
  table->bench = bench;
  table->start = spawn;

  auto* stimp = GameObject::Create("Stimpmeter")->AddComponent<Test::Stimpmeter>();
  // The stimpmeter measures from the spawn point to the played ball's own transform, so its
  // reading follows that ball.
  stimp->_exitPoint = spawn;
  stimp->_measurePoint = ball->transform();
  stimp->_measurementLabel = WorldLabel("StimpMeasurement", Vector3(-1.2f, 0.9f, 3), 0.25f, Color(1, 1, 1, 1));
  stimp->_settingsLabel = WorldLabel("StimpSetting", Vector3(-1.2f, 0.6f, 3), 0.15f, Color(1, 1, 0.6f, 1));
  // The report keeps the label and not its text, so values written after this line still reach the
  // log.
  report->labels.push_back({"Stimpmeter", stimp->_measurementLabel, {}});
  report->labels.push_back({"Stimp setting", stimp->_settingsLabel, {}});
}

// Creates one end-point check with its markers and labels, and returns it still inactive. The
// caller must set the shot and the accepted delta and then activate the object; until then the
// check does not run. The x argument only spreads the labels sideways and has no part in the shot.
template <class Check>
Check* EndPoint(const char* name, Vector3 start, Vector3 expected, float x, SimBenchReport* report) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  auto* check = go->AddComponent<Check>();
  check->_startPosition = Point((std::string(name) + "Start").c_str(), start);
  check->_expectedStopPosition = Point((std::string(name) + "Expected").c_str(), expected);
  // The question mark stands until the check writes its result, so a report made too early shows
  // "?" and not a verdict.
  check->_indicatorLabel = WorldLabel((std::string(name) + "Indicator").c_str(), Vector3(x, 3, 20), 1.2f, Color(1, 1, 1, 1), "\n?");
  check->_deltaLabel = WorldLabel((std::string(name) + "Delta").c_str(), Vector3(x, 3.5f, 20), 0.6f, Color(1, 1, 1, 1));
  report->labels.push_back({std::string(name) + " indicator", check->_indicatorLabel, {}});
  report->labels.push_back({std::string(name) + " delta", check->_deltaLabel, {}});
  return check;
}

// The expectations are the simulator's own stop points for these shots on this flat ground,
// recorded with the checks' live trail; a change to the flight or roll shows as FAIL.
void BuildEndPointTestScene() {
  SimBenchReport* report = Bench();
  // Fairway and green are apart, with a gap from x 30 to 40, so the drive along x 0 and the putt
  // along x 60 each roll on one surface. Moving a start or resizing the ground can change the
  // surface, and with it the expected stop.
  Ground("Fairway", -300, 30, -60, 420, kFairway);
  Ground("Green", 40, 80, -20, 20, kGreen);
  BuildStillMainCamera(Vector3(5, 6, -8), Vector3(5, 2, 20));

  auto* drive = EndPoint<Test::DriveEndPointUnitTest>("DriveEndPoint", Vector3(0, 0.021336f, 0),
                                                      Vector3(0.0f, 0.021336f, 207.3958f), -3, report);
  SetDrive(*drive->_launchParameters, 60, 12, 2600);
  drive->_acceptableDelta = 0.05f;
  drive->gameObject()->SetActive(true);

  // The expected roll is about 3.6 m, from z -10 to -6.404, well within the green's 20 m edge.
  // Changing the speed or start below means recording a new stop point.
  auto* putt = EndPoint<Test::PuttEndPointUnitTest>("PuttEndPoint", Vector3(60, 0.021336f, -10),
                                                    Vector3(60, 0.021336f, -6.40397f), 12, report);
  auto& p = *putt->_puttParameters;
  p.BallSpeed_mps = 2;
  p.ElevationAngle_deg = 0;
  p.RelativeHeading_deg = 0;
  putt->_acceptableDelta = 0.05f;
  putt->gameObject()->SetActive(true);

  GameObject::Create("DistanceUnitTestController")->AddComponent<Test::DistanceUnitTestController>();
}

std::shared_ptr<engine::AudioClip> Clip(const char* path) { return engine::AudioClip::LoadPackaged(path); }

// Returns the box inactive, so the caller can add its tag and behaviours first and must activate
// it afterwards. The position is the box's centre: a height of 16 centred at y 8 stands on the
// ground. Without a layer name the object keeps its default layer.
GameObject* TriggerBox(const char* name, Vector3 centre, Vector3 size, const char* layer = nullptr) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  if (layer) go->SetLayer(engine::LayerMask::NameToLayer(layer));
  go->transform()->SetPosition(centre);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go;
}

engine::Transform* MetricsPanel(engine::Transform* canvas) {
  GameObject* document = GameObject::Create("MetricsDocument", canvas);
  auto* rt = document->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({16, -16});
  // Ten rows of 30 plus 16 for margins make 316. The loop below follows ElementNames, so a longer
  // list needs a taller panel here.
  rt->SetSizeDelta({420, 10 * 30 + 16});
  document->AddComponent<engine::Image>()->SetColor({0.02f, 0.04f, 0.08f, 0.75f});
  int row = 0;
  for (const char* element : Test::ExampleMetricsVisualizer::ElementNames) {
    GameObject* item = GameObject::Create(element, document->transform());
    auto* itemRect = item->AddComponent<engine::RectTransform>();
    itemRect->SetAnchorMin({0, 1});
    itemRect->SetAnchorMax({1, 1});
    itemRect->SetPivot({0.5f, 1});
    // Rows hang from the top, 30 apart and 28 high: the first starts at -8, and the tenth at -278
    // and ends at -306, inside the 316.
    itemRect->SetAnchoredPosition({0, -8.0f - 30.0f * static_cast<float>(row++)});
    // The anchors stretch across the panel, so -16 is taken from its width: 420 leaves 404, with 8
    // free on each side.
    itemRect->SetSizeDelta({-16, 28});
    // Each row gets a name in the left 70 percent and a value in the right 30. The object names
    // matter, because the scene finds the value text by the path of element name and "Value".
    for (auto [childName, text, anchorMin, anchorMax, alignment] :
         {std::tuple{"Name", element, engine::Vector2(0, 0), engine::Vector2(0.7f, 1), engine::TextAnchor::MiddleLeft},
          std::tuple{"Value", "-", engine::Vector2(0.7f, 0), engine::Vector2(1, 1), engine::TextAnchor::MiddleRight}}) {
      GameObject* child = GameObject::Create(childName, item->transform());
      auto* childRect = child->AddComponent<engine::RectTransform>();
      childRect->SetAnchorMin(anchorMin);
      childRect->SetAnchorMax(anchorMax);
      childRect->SetSizeDelta({0, 0});
      auto* label = child->AddComponent<engine::Text>();
      label->SetFontSize(20);
      label->SetAlignment(alignment);
      label->SetColor({1, 1, 1, 1});
      // The labels only show text, so they do not take pointer hits.
      label->raycastTarget = false;
      label->SetText(text);
    }
  }
  return document->transform();
}

void BuildSimTriggerExamplesScene() {
  SimBenchReport* report = Bench();
  Shared::Layers::InstallProjectLayers();
  Ground("Fairway", -300, 300, -60, 420, kFairway);
  Transform* spawn = Point("SpawnPoint", Vector3(0, 0, 0));
  GameObject* target = Post("Target", Vector3(0, 0, 170), 6, 0.6f, kTargetRed);
  GameObject* ball = PlayedBall(Vector3(0, 0.021336f, 0), 0.2f);
  BuildStillMainCamera(Vector3(-30, 25, -30), Vector3(0, 5, 70));

  // Impact sounds on the played ball: the ground's landings by layer, louder the harder, and
  // the sound gate by tag.
  auto sounds = std::make_shared<Test::ImpactSoundsSO>();
  sounds->Sounds.push_back({"", engine::LayerMask::GetMask({Shared::Layers::PhysicsTerrainLayerName, Shared::Layers::TerrainTypeLayerName}),
                            Clip("sounds/impact_thud.wav"), {1, 15}, Test::ImpactType::Collision});
  sounds->Sounds.push_back({"SoundGate", {}, Clip("sounds/score_small_ring.wav"), {0, 1}, Test::ImpactType::Trigger});
  ball->AddComponent<engine::AudioSource>();
  ball->AddComponent<Test::ExamplePlayBallImpactSounds>()->_impactSounds = sounds;

  // Along the flight: rays at every crossing, a gate that rings in playback, a hole that hides
  // its flag while the simulated ball is in it, water, and the bounds that end the shot.
  GameObject* tester = TriggerBox("TriggerTester", Vector3(0, 8, 30), Vector3(12, 16, 10));
  tester->AddComponent<Test::TriggerTester>();
  GameObject* gate = TriggerBox("SoundGate", Vector3(0, 12, 60), Vector3(12, 24, 4));
  gate->SetTag("SoundGate");
  auto* gateSource = gate->AddComponent<engine::AudioSource>();
  gateSource->clip = Clip("sounds/score_large_ring.wav");
  gate->AddComponent<Test::ExamplePlaySoundOnTrigger>();
  GameObject* flag = Post("HoleFlag", Vector3(0, 0, 127.5f), 3, 0.1f, Color(1, 1, 0.2f, 1));
  // The hole covers z 120 to 135 and is 2 m high, so a ball flying over above that height does not
  // set it off.
  GameObject* hole = TriggerBox("ExampleHole", Vector3(0, 1, 127.5f), Vector3(20, 2, 15));
  hole->AddComponent<Test::ExampleHoleTrigger>()->_toggleObject = flag;
  // The water spans x -50 to -30, left of the line to the target, so a straight shot passes it by.
  GameObject* water = TriggerBox("ExampleWater", Vector3(-40, 0.5f, 120), Vector3(20, 1, 20), Shared::Layers::WaterLayerName);
  water->AddComponent<Test::ExampleWaterTrigger>();
  // The box runs from z -10 to 137, x -60 to 60 and up to y 80. The tee is inside, and the far
  // side lies 2 m past the hole but short of the target at 170, so a shot that carries on towards
  // the target leaves the box.
  GameObject* bounds = TriggerBox("OutOfBounds", Vector3(0, 40, 63.5f), Vector3(120, 80, 147));
  bounds->AddComponent<Test::OutOfBoundsTrigger>();
  // Activated together, once each has its tag, sound source and fields.
  for (GameObject* trigger : {tester, gate, hole, water, bounds}) trigger->SetActive(true);

  GameObject* go = GameObject::Create("DrivingTestController");
  go->SetActive(false);
  auto* bench = go->AddComponent<Test::DrivingTestController>();
  bench->_spawnPoint = spawn;
  bench->_target = target->transform();
  bench->_ball = ball->transform();
  bench->_aimAtTarget = true;
  bench->_simCount = 4;
  SetDrive(*bench->_launchParameters, 45, 16, 3000);
  go->SetActive(true);

  GameObject* canvasObject = GameObject::Create("MetricsCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  // The panel must be built before the visualizer is given it, and before the value texts are
  // looked up below.
  Transform* document = MetricsPanel(canvasObject->transform());
  auto* visualizer = GameObject::Create("ExampleMetricsVisualizer")->AddComponent<Test::ExampleMetricsVisualizer>();
  visualizer->_uiDocument = document;
  for (const char* element : Test::ExampleMetricsVisualizer::ElementNames) {
    Transform* value = document->Find(std::string(element) + "/Value");
    // If a row has no value text, the entry holds neither kind of label, and the report logs that
    // element with an empty value.
    report->labels.push_back({element, {}, value ? value->GetComponent<engine::Text>() : nullptr});
  }
}

}  // namespace

// Stores only the builders; a scene's objects are made when the engine calls its lambda, so
// registering costs no simulation work.
void RegisterSimTestScenes() {
  engine::SceneManager::RegisterScene(DrivingTestSceneName, [](engine::Scene&) { BuildDrivingTestScene(); });
  engine::SceneManager::RegisterScene(PuttingTestSceneName, [](engine::Scene&) { BuildPuttingTestScene(); });
  engine::SceneManager::RegisterScene(EndPointTestSceneName, [](engine::Scene&) { BuildEndPointTestScene(); });
  engine::SceneManager::RegisterScene(SimTriggerExamplesSceneName,
                                      [](engine::Scene&) { BuildSimTriggerExamplesScene(); });
}

}  // namespace Talvik::Scenes
