// One 1280x720 frame of the sample range in the playback scene with the range's shot views
// (3D trails beside the presentation, markers, ellipses and map trails on the map view), with
// a host list of 100 shots, every one trailed and marked, beside the same frame with none.
// Argument: the number of listed shots; "map" frames show the map (markers), the others the
// 3D view (trails). Each iteration is one whole frame: logic, UI and the GL render.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "bench/SampleHole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/Tweens.h"
#include "engine/host/HostPlugin.h"
#include "engine/input/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderPass.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/ShotTrailsManager.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/scenes/MapViewTemplate.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/RangeShotViews.h"
#include "src/scenes/Scenes.h"
#include "src/views/mapview/MapViewPanel.h"

namespace {

namespace fs = std::filesystem;
using namespace Talvik;
using GameModes::Training::ShotPresentationManager;

constexpr float Dt = 1.0f / 60;

// A drive-like arc of about 2 s from the tee, `length` m along `heading` degrees.
std::shared_ptr<Features::ShotSim::SimulationResult> Flight(float length, float heading) {
  auto sim = std::make_shared<Features::ShotSim::SimulationResult>();
  const float h = heading * 0.017453292f;
  for (int i = 0; i <= 300; ++i) {
    const float t = i / 300.0f;
    Features::ShotSim::SimulationSnapshot s;
    s.ParentSim = sim.get();
    s.Time = t * 6;
    s.Position = engine::Vector3(std::sin(h) * length * t, 30 * 4 * t * (1 - t), std::cos(h) * length * t);
    sim->Snapshots.push_back(s);
  }
  sim->Duration = 6;
  sim->Metrics->Duration = 6;
  return sim;
}

struct Range {
  engine::Transform* eye = nullptr;  // the playback scene's virtual camera
  GameModes::Training::ShotDataManager* shots = nullptr;
  GameModes::Training::ShotSimulationCache* simulations = nullptr;
  Features::MapView::MapViewPanel* map = nullptr;
  fs::path folder;
};

// The playback scene with the hole loaded on a 1280x720 offscreen GL device, and the range's
// shot object and map view added to it; none when no GL context can be made.
Range* OpenRange() {
  static Range* range = []() -> Range* {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = 1280;
    request.height = 720;
    if (!engine::Graphics::InitDevice(request)) return nullptr;
    // Each frame renders, the UI too, as in the component.
    engine::RenderPipeline::Install();
    engine::UIRenderPass::Install();
    engine::Canvas::InstallFrameHook();
    engine::Tweens::InstallFrameHook();
    engine::Screen::SetSize(1280, 720, 0);
    engine::HostPlugin::SetCallback([](const engine::HostCall& call) {
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
      return engine::HostValue::Void();
    });
    auto* r = new Range;
    r->folder = fs::temp_directory_path() / ("talvik-bench-shot-views-" + std::to_string(::getpid()));
    fs::create_directories(r->folder);
    engine::DataFolder::SetRoot(r->folder);
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    Scenes::RegisterAll();
    if (!engine::Runtime::Start(Scenes::FirstSceneName)) bench::Die("the component did not start");
    engine::Runtime::Frame(Dt);
    bench::UseSampleHole();
    bool loaded = false;
    auto token = Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Scenes::PlaybackSceneName);
    engine::Runtime::Frame(Dt);
    Scenes::BuildMapSnapshotRig(Scenes::HoleMapChannel());  // the map's pictures, taken when the hole has loaded
    for (int i = 0; i < 900 && !loaded; ++i) engine::Runtime::Frame(Dt);
    Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    if (!loaded) bench::Die("the sample hole did not load");

    engine::GameObject* shotObject = engine::GameObject::Create("TrainingModeShots");
    shotObject->SetActive(false);
    r->simulations = shotObject->AddComponent<GameModes::Training::ShotSimulationCache>();
    r->shots = shotObject->AddComponent<GameModes::Training::ShotDataManager>();
    shotObject->AddComponent<GameModes::Training::ShotPlaybackManager>();
    shotObject->AddComponent<ShotPresentationManager>();
    Scenes::AddShotTrails(*shotObject);
    shotObject->SetActive(true);
    ShotPresentationManager::Instance()->RegisterForEvents();
    ShotPresentationManager::Instance()->Native_OnShotTrailLimitUpdated(100);
    r->map = Scenes::BuildMapViewPanel(Scenes::HoleMapChannel(), nullptr, Scenes::AddShotMapOverlays);
    for (int i = 0; i < 10; ++i) engine::Runtime::Frame(Dt);
    engine::GameObject* go = engine::GameObject::Find("PlaybackCamera");
    if (!go) bench::Die("the playback scene has no camera");
    if (auto* follow = go->GetComponent<Scenes::PlaybackFollowCamera>()) follow->SetEnabled(false);
    r->eye = go->transform();
    r->eye->SetPosition({0, 2.5f, -12});
    r->eye->LookAt({0, 12, 120});
    return r;
  }();
  return range;
}

// A host list of `count` shots: drives and irons fanned across the range.
void ListShots(Range& r, int count) {
  GameModes::Training::TrainingModeShotRecords records;
  for (int i = 0; i < count; ++i) {
    auto record = std::make_shared<Shared::FullLaunchDataDTO>();
    record->clientShotKey = "bench-" + std::to_string(i);
    record->clubTypeId = 1 + i % 12;
    record->shotNumber = count - i;
    const float length = 120.0f + static_cast<float>(i % 10) * 12.0f;
    const float heading = static_cast<float>(i % 13) - 6.0f;
    auto& results = record->unityShotDataDTO.emplace();
    results.totalDistance = length;
    results.totalDeviationAngle = heading;
    if (!r.simulations->GetSimulation(*record->clientShotKey))
      r.simulations->SetSimulation(*record->clientShotKey, Flight(length, heading));
    records.push_back(record);
  }
  r.shots->ApplyHostList(records);
}

void BM_RangeFrameWithShots(benchmark::State& state, bool mapShown) {
  Range* r = OpenRange();
  if (!r) {
    state.SkipWithError("no OpenGL context can be made here");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  ListShots(*r, count);
  r->map->ToggleMapView(mapShown);
  // The map framed on the shots' rest points (and the tee), as the session summary shows them.
  if (mapShown && r->map->MapViewInstance()) {
    std::vector<engine::Vector3> points{{0, 0, 0}};
    for (const auto& shot : ShotPresentationManager::Instance()->ShotMarkerShots()) points.push_back(shot->StopPosition());
    r->map->MapViewInstance()->FramePoints(60, {0, 0, 1}, false, points);
  }
  for (int i = 0; i < 30; ++i) engine::Runtime::Frame(Dt);  // trails built and faded, markers grown
  engine::Graphics::device().Finish();
  if (const char* dir = std::getenv("BENCH_PICTURES"))
    engine::ScreenCapture::SaveDisplay(0, std::string(dir) + "/shot-views-" + (mapShown ? "map-" : "3d-") +
                                             std::to_string(count) + ".png");
  for (auto _ : state) {
    engine::Runtime::Frame(Dt);
    engine::Graphics::device().Finish();
  }
  auto* presentation = ShotPresentationManager::Instance();
  auto* trails = engine::FindObjectOfType<GameModes::Training::ShotTrailsManager>();
  state.counters["trails"] = trails ? trails->TrailCount() : 0;
  state.counters["markers"] = static_cast<double>(presentation->ShotMarkerShots().size());
}

void BM_RangeFrame3D(benchmark::State& state) { BM_RangeFrameWithShots(state, false); }
void BM_RangeFrameMap(benchmark::State& state) { BM_RangeFrameWithShots(state, true); }

BENCHMARK(BM_RangeFrame3D)->ArgName("shots")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RangeFrameMap)->ArgName("shots")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TALVIK_BENCHMARK_MAIN();
