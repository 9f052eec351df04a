#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderFixture.h"

namespace engine::test {

// The fixture of RenderTest on an offscreen GL device; skipped where no GL context can be made.
class GlRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    DeviceRequest request;
    request.kind = DeviceKind::GlHeadless;
    request.width = 64;
    request.height = 48;
    LogCapture quiet;
    if (!Graphics::InitDevice(request)) GTEST_SKIP() << "No OpenGL context can be made here: " << quiet.Texts().back();
  }

  // The display's pixels after rendering every camera.
  struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Color32 At(int x, int y) const {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      return Color32(p[0], p[1], p[2], p[3]);
    }
    Color32 At(Vector3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
  };
  static Picture Read(RenderTexture* target = nullptr) {
    Picture p;
    EXPECT_TRUE(Graphics::device().ReadPixels(target, p.rgba, p.width, p.height));
    return p;
  }
  static Picture RenderAndRead() {
    RenderPipeline::RenderFrame();
    return Read();
  }
  static std::shared_ptr<Material> Flat(Color c) {
    auto m = std::make_shared<Material>("Unlit/Color");
    m->SetColor("_Color", c);
    return m;
  }
  // A 20 m square of green terrain lying flat, seen straight down by an orthographic camera
  // 6 m across, under flat white ambient light.
  static MeshRenderer* TerrainSeenFromAbove() {
    auto* cam = MakeCamera();
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 3;
    auto ground = std::make_shared<Material>("Talvik/Terrain");
    ground->SetColor("_Color", Color(0.2f, 0.5f, 0.2f));
    auto* r = MakeObject("Ground", {0, 0, 0}, ground, MakeQuad(10));
    r->transform()->SetEulerAngles({90, 0, 0});  // facing up
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = Color::white();
    return r;
  }
  // Pixels whose red is over 100: on green terrain, the lines drawn over it.
  static int BrightPixels(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += p.At(x, y).r > 100;
    return n;
  }
};

inline void ExpectColor(Color32 actual, Color32 expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
  EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
  EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}

}  // namespace engine::test
