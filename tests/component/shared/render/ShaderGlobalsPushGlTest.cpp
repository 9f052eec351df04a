// A global keyword set through the component's store switches a GL shader's branch once a
// frame has run.
#include <gtest/gtest.h>

#include "engine/render/GlFixture.h"
#include "engine/render/RenderPipeline.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace engine::test {
namespace {

using G = Talvik::Shared::ShaderGlobalsUtil;

class ShaderGlobalsPushGlTest : public GlRenderTest {
 protected:
  void TearDown() override {
    G::SetGreenReadingGridEnabled(false);
    Talvik::Shared::ShaderGlobalsStore::Instance().PushToShaders();
    GlRenderTest::TearDown();
  }
  // One whole frame: the store is pushed before the cameras render.
  static Picture FrameAndRead() {
    Frames(1);
    return Read();
  }
};

TEST_F(ShaderGlobalsPushGlTest, TheGridKeywordFromTheStoreTurnsTheTerrainGridOnAndOff) {
  RenderPipeline::Install();
  auto* cam = MakeCamera();
  cam->transform()->SetPosition({0, 10, 0});
  cam->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
  cam->orthographic = true;
  cam->orthographicSize = 3;
  auto ground = std::make_shared<Material>("Talvik/Terrain");
  ground->SetColor("_Color", Color(0.2f, 0.5f, 0.2f));
  auto* r = MakeObject("Ground", {0, 0, 0}, ground, MakeQuad(10));
  r->transform()->SetEulerAngles({90, 0, 0});  // lying flat, facing up
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::ambientLight = Color::white();
  G::SetGridAreaStart({-5, -5});
  G::SetGridAreaEnd({5, 5});
  G::SetGridToLineDistance(1.0f);
  G::SetGreenReadingGridEnabled(false);

  auto brightPixels = [](const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += p.At(x, y).r > 100;
    return n;
  };
  Picture off = FrameAndRead();
  ExpectColor(off.At(32, 24), Color32(51, 128, 51, 255), 4);
  EXPECT_EQ(brightPixels(off), 0);
  G::SetGreenReadingGridEnabled(true);
  EXPECT_FALSE(Shader::IsKeywordEnabled("_GRIDENABLED"));  // not before the frame
  EXPECT_GT(brightPixels(FrameAndRead()), 64);
  G::SetGreenReadingGridEnabled(false);
  EXPECT_EQ(brightPixels(FrameAndRead()), 0);
}

}  // namespace
}  // namespace engine::test
