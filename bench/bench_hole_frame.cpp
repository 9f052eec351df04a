// One 1280x720 frame of the sample target range as the playback scene shows it (terrain,
// features, sky, water) on the GL device, from the tee and from the drive's landing area.
// The counters say how many draws and triangles the frame gives the device. Argument 0 draws
// the frame the old way (every mesh whole, every renderer alone), 1 with the terrain's chunks
// culled and repeated feature meshes instanced.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "bench/BenchMain.h"
#include "bench/SampleHole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/host/HostPlugin.h"
#include "engine/input/Screen.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/PlaybackScene.h"
#include "src/scenes/Scenes.h"

namespace {

constexpr float Dt = 1.0f / 60;

// The playback scene with the hole loaded, on a 1280x720 offscreen GL device; null when no
// GL context can be made. The camera stays where the benchmark puts it.
engine::Camera* OpenRange() {
  static engine::Camera* camera = [] () -> engine::Camera* {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = 1280;
    request.height = 720;
    // BENCH_SAMPLES=1 draws the frame without multisampling.
    if (const char* samples = std::getenv("BENCH_SAMPLES")) request.antiAliasing = std::atoi(samples);
    if (!engine::Graphics::InitDevice(request)) return nullptr;
    engine::Screen::SetSize(1280, 720, 0);
    engine::HostPlugin::SetCallback([](const engine::HostCall& call) {
      if (call.method == "getInstance") return engine::HostValue::Object(1);
      if (call.expected == engine::HostValue::Type::String) return engine::HostValue::Null();
      return engine::HostValue::Void();
    });
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    Talvik::Scenes::RegisterAll();
    if (!engine::Runtime::Start(Talvik::Scenes::FirstSceneName)) bench::Die("the component did not start");
    engine::Runtime::Frame(Dt);
    bench::UseSampleHole();
    bool loaded = false;
    auto token = Talvik::Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Add([&] { loaded = true; });
    engine::SceneManager::LoadScene(Talvik::Scenes::PlaybackSceneName);
    for (int i = 0; i < 900 && !loaded; ++i) engine::Runtime::Frame(Dt);
    Talvik::Scenes::HoleMapChannel()->OnLoadHoleMapFinished.Remove(token);
    if (!loaded) bench::Die("the sample hole did not load");
    for (int i = 0; i < 10; ++i) engine::Runtime::Frame(Dt);
    engine::GameObject* go = engine::GameObject::Find("PlaybackCamera");
    if (!go) bench::Die("the playback scene has no camera");
    if (auto* follow = go->GetComponent<Talvik::Scenes::PlaybackFollowCamera>()) follow->SetEnabled(false);
    return go->GetComponent<engine::Camera>();
  }();
  return camera;
}

void Frame(benchmark::State& state, engine::Vector3 eye, engine::Vector3 lookAt) {
  engine::Camera* camera = OpenRange();
  if (!camera) {
    state.SkipWithError("no OpenGL context can be made here");
    return;
  }
  engine::RenderPipeline::SetChunksAndBatches(state.range(0) != 0);
  camera->transform()->SetPosition(eye);
  camera->transform()->LookAt(lookAt);
  // The first frame uploads what this view shows for the first time.
  engine::RenderPipeline::RenderFrame();
  engine::Graphics::device().Finish();
  for (auto _ : state) {
    engine::RenderPipeline::RenderFrame();
    engine::Graphics::device().Finish();
  }
  const engine::CameraPass pass = engine::RenderPipeline::MakePass(*camera);
  double draws = 0, triangles = 0;
  for (const engine::DrawItem& d : engine::RenderPipeline::CollectDraws(*camera, pass)) {
    if (!d.mesh) continue;
    const double instances = d.instanced ? static_cast<double>(d.instances.size()) : 1.0;
    draws += 1;
    const int indices = d.indexCount > 0 ? d.indexCount : d.mesh->GetSubMesh(d.subMesh).indexCount;
    triangles += indices / 3.0 * instances;
  }
  engine::RenderPipeline::SetChunksAndBatches(true);
  state.counters["draws"] = draws;
  state.counters["triangles"] = triangles;
}

// Behind the tee at eye height, looking down the range.
void BM_TargetRangeFrameFromTee(benchmark::State& state) { Frame(state, {0, 1.8f, -6}, {0, 1.0f, 120}); }
// Where the full drive comes down, looking on down the range.
void BM_TargetRangeFrameFromLanding(benchmark::State& state) { Frame(state, {-4, 2.2f, 205}, {0, 1.0f, 330}); }

BENCHMARK(BM_TargetRangeFrameFromTee)->ArgName("chunksAndBatches")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TargetRangeFrameFromLanding)->ArgName("chunksAndBatches")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TALVIK_BENCHMARK_MAIN();
