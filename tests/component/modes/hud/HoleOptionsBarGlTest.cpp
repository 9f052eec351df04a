// The hole options bar drawn on the GL device over a green backdrop in the dark colour mode and
// written as a PNG: the round buttons in the top-left corner, their icons, and the camera
// button lit while the map is shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/HostPlugin.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderPass.h"
#include "src/scenes/HoleOptionsBarTemplate.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Test {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

class HoleOptionsBarGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = kWidth;
    request.height = kHeight;
    engine::LogCapture quiet;
    if (!engine::Graphics::InitDevice(request)) GTEST_SKIP() << "No OpenGL context can be made here";
    engine::Screen::SetSize(kWidth, kHeight, 320);
    engine::Display::Reset();
    engine::RenderPipeline::Install();
    engine::UIRenderPass::Install();
    engine::Canvas::InstallFrameHook();
    Shared::UITraits::SetColorMode(Shared::UIColorMode::Dark);
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::UIRenderPass::Uninstall();
    engine::RenderPipeline::Uninstall();
    engine::Graphics::SetDevice(nullptr);
    engine::Screen::Reset();
    engine::Display::Reset();
    engine::Time::Reset();
    engine::HostPlugin::SetCallback(nullptr);
    engine::Canvas::ClearDisplaySizes();
    Shared::UITraits::SetColorMode(Shared::UIColorMode::Light);
  }
  static engine::Color32 At(const std::vector<std::uint8_t>& rgba, int x, int yFromTop) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(kHeight - 1 - yFromTop) * kWidth + x) * 4];
    return engine::Color32(p[0], p[1], p[2], p[3]);
  }
};

TEST_F(HoleOptionsBarGlTest, RoundButtonsInTheTopLeftCorner) {
  GameModes::HoleOptionsBar* bar = nullptr;
  engine::SceneManager::RegisterScene("Bar", [&bar](engine::Scene&) {
    auto* root = engine::GameObject::Create("Cameras");
    root->AddComponent<Shared::CamerasProvider>();
    auto* cameras = root->AddComponent<Shared::Cameras>();
    auto* main = engine::GameObject::Create("Main Camera", root->transform());
    main->SetTag("MainCamera");
    auto* camera = main->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.16f, 0.36f, 0.2f, 1);  // fairway green
    cameras->mainCamera = camera;
    engine::GameObject::Create("DisplayManager")->AddComponent<Shared::DisplayManager>();
    bar = Scenes::BuildHoleOptionsBar({.isDistanceOrTargetRange = false, .showMoveTeePositionButton = true});
  });
  ASSERT_TRUE(engine::Runtime::Start("Bar"));
  engine::Runtime::Frame(1.0f / 60);
  ASSERT_NE(bar, nullptr);
  bar->ShowLastShotOptionsButton(true);
  bar->ShowToggleIsPuttingButton(true);
  bar->SetCameraButtonSelected(true);  // the map is shown: the golfer leads back
  bar->ShowPanel(0.0f, {});
  for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60);

  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Graphics::device().ReadDisplayPixels(0, rgba, w, h));
  ASSERT_EQ(w, kWidth);
  const std::filesystem::path path = std::filesystem::path(TALVIK_BINARY_DIR) / "ui-pictures" / "hole-options-bar.png";
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(engine::ScreenCapture::SaveDisplay(0, path.string()));
  // Scale 2^lerp(log2(720/1080), log2(1280/1920), 0.5) = 2/3: the first disc's centre sits at
  // (40 + 48) * 2/3 = 59 px from the left and the top; the camera button is lit (white), the
  // others are the dark surface; the green shows between them and below the bar.
  const engine::Color32 camera = At(rgba, 59 - 25, 59);
  EXPECT_GT(camera.r, 230);
  const engine::Color32 lastHit = At(rgba, 59 + 75 - 25, 59);
  EXPECT_LT(lastHit.r, 60);
  EXPECT_LT(lastHit.g, 60);
  const engine::Color32 below = At(rgba, 59, 160);
  EXPECT_GT(below.g, below.r + 30);
}

}  // namespace
}  // namespace Talvik::Test
