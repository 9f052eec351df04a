// The first pin of the bundled target range drawn on the GL device: the flag stands on the
// green and the cup shows as a dark disc with a white rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "src/ballflight/scoring/FlagAndHoleTemplate.h"
#include "src/scenes/HoleScene.h"
#include "src/scenes/HoleScoring.h"

namespace Talvik::Test {
namespace {

class CupGlTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = Width;
    request.height = Height;
    engine::LogCapture quiet;
    if (!engine::Graphics::InitDevice(request))
      GTEST_SKIP() << "No OpenGL context can be made here: " << quiet.Texts().back();
    engine::Screen::SetSize(Width, Height, 0);
  }
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
    engine::RenderPipeline::Uninstall();
    engine::RenderTexture::ReleaseAllTemporaries();
    engine::RenderTexture::SetActive(nullptr);
    engine::Graphics::SetDevice(nullptr);
  }

  // Draws the view from `eye` toward `at` to a PNG in the build folder; the pixels for checks.
  engine::Camera* Shoot(engine::Vector3 eye, engine::Vector3 at, const char* file) {
    engine::GameObject* go = engine::GameObject::Create(file);
    auto* camera = go->AddComponent<engine::Camera>();
    go->transform()->SetPosition(eye);
    go->transform()->LookAt(at);
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 2000;
    target = std::make_shared<engine::RenderTexture>(Width, Height, 24);
    camera->SetTargetTexture(target);
    const auto png = std::filesystem::path(TALVIK_BINARY_DIR) / file;
    EXPECT_TRUE(engine::ScreenCapture::CaptureCamera(*camera, png.string()));
    EXPECT_TRUE(engine::Graphics::device().ReadPixels(target.get(), rgba, w, h));
    return camera;
  }
  engine::Color32 Pixel(engine::Vector3 screen) const {
    const int x = std::clamp(static_cast<int>(screen.x), 0, w - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, h - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return engine::Color32(p[0], p[1], p[2], p[3]);
  }

  static constexpr int Width = 960, Height = 540;
  std::shared_ptr<engine::RenderTexture> target;
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
};

TEST_F(CupGlTest, TheFlagAndTheCupSitOnTheGreen) {
  SampleHole::Open(_zip);
  _zip.reset();
  Scenes::HoleScene scene;
  Features::Scoring::ScoringAreas* areas = nullptr;
  engine::SceneManager::RegisterScene("CupHole", [&](engine::Scene&) {
    scene = Scenes::BuildHoleScene();
    areas = Scenes::BuildHoleScoring(scene.holeMap);
  });
  ASSERT_TRUE(engine::Runtime::Start("CupHole"));
  scene.holeMap->LoadHole(SampleHole::TargetRangeUrl);
  Frames(3);
  ASSERT_NE(areas->GetActiveHole(), nullptr);
  const engine::Vector3 pin = areas->GetActiveHole()->transform()->position();
  const engine::Vector3 back = engine::Vector3(pin.x, 0, pin.z).normalized();  // toward the tee

  // A golfer 1.5 m short of the cup looking down at it.
  engine::Camera* close = Shoot(pin - back * 1.5f + engine::Vector3(0, 1.2f, 0), pin, "cup-close.png");
  // Beside the pole, which stands in the middle of the cup.
  const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::up(), back);
  const engine::Color32 cup = Pixel(close->WorldToScreenPoint(pin + side * 0.035f));
  const engine::Color32 green = Pixel(close->WorldToScreenPoint(pin - back * 0.4f));
  EXPECT_LT(cup.r + cup.g + cup.b, 80) << int(cup.r) << "," << int(cup.g) << "," << int(cup.b);
  EXPECT_GT(green.g, cup.g + 30) << int(green.r) << "," << int(green.g) << "," << int(green.b);

  // From 8 m away the red flag flies above the green.
  engine::Camera* far = Shoot(pin - back * 8.0f + engine::Vector3(0, 1.7f, 0), pin + engine::Vector3(0, 1.2f, 0),
                              "cup-flag-8m.png");
  const engine::Vector3 cloth = areas->GetActiveHole()->_flag->TransformPoint({0.26f, 1.95f, 0});
  const engine::Color32 flag = Pixel(far->WorldToScreenPoint(cloth));
  EXPECT_GT(flag.r, flag.g + 60) << int(flag.r) << "," << int(flag.g) << "," << int(flag.b);
}

}  // namespace
}  // namespace Talvik::Test
