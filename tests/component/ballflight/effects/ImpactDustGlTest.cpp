// The shipped drive on the bundled target range, drawn on the GL device at its first
// landing: the dust burst rises where the ball came down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "component/ballflight/effects/EffectPlaybackFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"

namespace Talvik::Test {
namespace {

class ImpactDustGlTest : public EffectPlaybackTest {
 protected:
  void SetUp() override {
    EffectPlaybackTest::SetUp();
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = 640;
    request.height = 360;
    engine::LogCapture quiet;
    if (!engine::Graphics::InitDevice(request))
      GTEST_SKIP() << "No OpenGL context can be made here: " << quiet.Texts().back();
    engine::Screen::SetSize(640, 360, 0);
  }
  void TearDown() override {
    EffectPlaybackTest::TearDown();
    engine::RenderPipeline::Uninstall();
    engine::RenderTexture::ReleaseAllTemporaries();
    engine::RenderTexture::SetActive(nullptr);
    engine::Graphics::SetDevice(nullptr);
  }
};

TEST_F(ImpactDustGlTest, FirstLandingShowsDustWhereTheBallCameDown) {
  ASSERT_TRUE(LoadRangeWithEffects());
  engine::HostMessages::Enqueue("ShotDetector", "OnShotProcessed", ShippedShot("driver.json"));
  // Up to the first landing burst (the club strike's comes first), then let the dust rise.
  const EffectPlaybackTest::Entry* landing = nullptr;
  for (int i = 0; i < 60 * 30 && !landing; ++i) {
    RecordedFrame();
    for (const auto& e : timeline)
      if (e.what == "effect Dust(Clone)") landing = &e;
  }
  ASSERT_NE(landing, nullptr);
  const engine::Vector3 at = landing->at;
  for (int i = 0; i < 12; ++i) Frames(1);

  // A golfer standing 8 m short of the landing, eyes 1.7 m up, looking at it.
  engine::GameObject* eye = engine::GameObject::Create("Landing camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  const engine::Vector3 toward = engine::Vector3(at.x, 0, at.z).normalized();
  eye->transform()->SetPosition(at - toward * 8.0f + engine::Vector3(0, 1.7f, 0));
  eye->transform()->LookAt(at + engine::Vector3(0, 0.3f, 0));
  camera->farClipPlane = 2000;
  auto target = std::make_shared<engine::RenderTexture>(640, 360, 24);
  camera->SetTargetTexture(target);
  const auto png = std::filesystem::path(TALVIK_BINARY_DIR) / "impact-dust-first-landing.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureCamera(*camera, png.string()));

  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(engine::Graphics::device().ReadPixels(target.get(), rgba, width, height));
  auto pixel = [&](engine::Vector3 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return engine::Color32(p[0], p[1], p[2], p[3]);
  };
  // Dust is tan over the green grass around it: more red than green, unlike the ground beside.
  const engine::Color32 dust = pixel(camera->WorldToScreenPoint(at + engine::Vector3(0, 0.3f, 0)));
  const engine::Color32 beside = pixel(camera->WorldToScreenPoint(at + engine::Vector3(3.0f, 0, 0) - toward * 2.0f));
  EXPECT_GT(dust.r + 10, dust.g) << int(dust.r) << "," << int(dust.g) << "," << int(dust.b);
  EXPECT_GT(dust.r, beside.r + 20) << int(beside.r) << "," << int(beside.g) << "," << int(beside.b);
}

}  // namespace
}  // namespace Talvik::Test
