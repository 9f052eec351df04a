// The flag shadow set-up on the GL device: its camera, turned like the sun, draws the
// shadow-only flag into the shadow texture, and the ordinary view never shows that flag.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/GlFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "src/ballflight/scoring/FlagShadowController.h"

namespace engine::test {
namespace {

using Talvik::Features::Scoring::FlagShadowController;

using FlagShadowControllerGlTest = GlRenderTest;

int WhitePixels(const std::vector<std::uint8_t>& rgba) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
  return n;
}

TEST_F(FlagShadowControllerGlTest, ShadowCameraDrawsTheShadowFlagThatTheViewDoesNotShow) {
  Camera* view = MakeCamera();
  view->transform()->SetPosition({0, 1.5f, -6});
  view->transform()->LookAt(Vector3(0, 1.2f, 0));
  FlagShadowController* shadow = FlagShadowController::Build();
  shadow->_cameraPivot->SetLocalRotation(Quaternion::Euler(40, 30, 30));
  shadow->_shadowCamera->SetEnabled(true);

  Picture p = RenderAndRead();
  EXPECT_EQ(WhitePixels(p.rgba), 0) << "the view shows no shadow flag";
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(Graphics::device().ReadPixels(shadow->_flagShadowRT.get(), rgba, w, h));
  EXPECT_EQ(w, 128);
  EXPECT_GT(WhitePixels(rgba), 40) << "pole and cloth in the shadow texture";
  EXPECT_LT(WhitePixels(rgba), w * h / 4);
  ScreenCapture::SaveRenderTexture(shadow->_flagShadowRT.get(),
                                   (std::filesystem::path(TALVIK_BINARY_DIR) / "flag-shadow-rt.png").string());
}

}  // namespace
}  // namespace engine::test
