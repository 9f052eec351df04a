// One frame of a hole's flag markers: 18 pins, each marker scaling, lifting, fading and turning
// its icon towards a moving main camera, drawn on the null device; beside the same frame with
// the pins but no markers, and with 18 still sprites drawn but no marker logic.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderPipeline.h"
#include "src/ballflight/scoring/FlagDirectionMarker.h"

namespace {

using engine::GameObject;
using engine::Vector3;

enum class Icons { None, Still, Markers };

void Frames(benchmark::State& state, Icons icons) {
  engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
  engine::SceneManager::RegisterScene("Markers", [icons](engine::Scene&) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    for (int i = 0; i < 18; ++i) {
      GameObject* assembly = GameObject::Create("FlagAndHole");
      assembly->transform()->SetPosition(Vector3(static_cast<float>(i % 6) * 60.0f, 0, 40.0f * (i / 6)));
      engine::Transform* flag = GameObject::Create("Flag", assembly->transform())->transform();
      GameObject* icon = GameObject::Create("FlagIcon", assembly->transform());
      if (icons == Icons::Markers) Talvik::Features::Scoring::FlagDirectionMarker::Dress(*icon, flag);
      if (icons == Icons::Still)
        icon->AddComponent<engine::SpriteRenderer>()->SetSprite(
            Talvik::Features::Scoring::FlagDirectionMarker::FlagIconSprite());
    }
  });
  engine::Runtime::Start("Markers");
  engine::RenderPipeline::Install();
  engine::Camera* camera = engine::Camera::main();
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    camera->transform()->SetPosition(Vector3(100.0f + 80.0f * t, 30, -100.0f));  // some near, some far
    if (t > 3) t = 0;
    engine::Runtime::Frame(1.0f / 60);
  }
  engine::Runtime::Shutdown();
  engine::SceneManager::ClearRegistry();
  engine::Graphics::SetDevice(nullptr);
}

void BM_FrameWith18FlagMarkers(benchmark::State& state) { Frames(state, Icons::Markers); }
void BM_FrameWith18StillSprites(benchmark::State& state) { Frames(state, Icons::Still); }
void BM_FrameWith18PinsNoMarkers(benchmark::State& state) { Frames(state, Icons::None); }
BENCHMARK(BM_FrameWith18FlagMarkers);
BENCHMARK(BM_FrameWith18StillSprites);
BENCHMARK(BM_FrameWith18PinsNoMarkers);

}  // namespace

BENCHMARK_MAIN();
