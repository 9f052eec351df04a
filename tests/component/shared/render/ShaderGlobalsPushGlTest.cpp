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
  TerrainSeenFromAbove();
  G::SetGridAreaStart({-5, -5});
  G::SetGridAreaEnd({5, 5});
  G::SetGridToLineDistance(1.0f);
  G::SetGreenReadingGridEnabled(false);

  Picture off = FrameAndRead();
  ExpectColor(off.At(32, 24), Color32(51, 128, 51, 255), 4);
  EXPECT_EQ(BrightPixels(off), 0);
  G::SetGreenReadingGridEnabled(true);
  EXPECT_FALSE(Shader::IsKeywordEnabled("_GRIDENABLED"));  // not before the frame
  EXPECT_GT(BrightPixels(FrameAndRead()), 64);
  G::SetGreenReadingGridEnabled(false);
  EXPECT_EQ(BrightPixels(FrameAndRead()), 0);
}

}  // namespace
}  // namespace engine::test
