// The sample target range's terrain in a fresh scene on the headless GL device at 1280x720,
// seen from the tee, for the rendering benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "tests/fixtures/SampleHoleScene.h"

namespace talvik_bench {

// The tee camera, or none when the state has been told why it skips.
inline engine::Camera* SetUpGlSampleScene(benchmark::State& state, const char* sceneName, bool flat) {
  engine::Runtime::Shutdown();
  engine::RenderSettings::Reset();
  engine::DeviceRequest request;
  request.kind = engine::DeviceKind::GlHeadless;
  request.width = 1280;
  request.height = 720;
  if (!engine::Graphics::InitDevice(request)) {
    state.SkipWithError("no OpenGL context can be made here");
    return nullptr;
  }
  engine::Screen::SetSize(1280, 720, 0);
  engine::SceneManager::RegisterScene(sceneName, [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(sceneName);
  try {
    talvik_fixtures::BuildSampleScene(talvik_fixtures::LoadSampleTerrain(TALVIK_PACKAGED_DIR, TALVIK_SOURCE_DIR), flat);
  } catch (const std::exception& e) {
    state.SkipWithError((std::string("cannot read the sample hole (build talvik_sample_holes first): ") + e.what()).c_str());
    return nullptr;
  }
  return talvik_fixtures::MakeTeeCamera();
}

}  // namespace talvik_bench
