// Two displays on the GL device, each at its own size: cameras and canvases land on the
// display they aim at and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/input/Display.h"
#include "engine/render/GlFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"

namespace engine::test {
namespace {

class DisplaysGlTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    // GTEST_SKIP in the base SetUp returns from that function only, so without this test the code
    // below would run on with no GL device.
    if (IsSkipped()) return;
    Display external;
    // Width, height and aspect all differ from the 64 x 48 of display 0, so a picture made at the
    // wrong display's size shows up in the checks.
    external.systemWidth = 96;
    external.systemHeight = 32;
    Display::SetConnected({external});
  }
  void TearDown() override {
    // gtest calls TearDown after a skipped SetUp too, so these calls also run when no display was
    // connected.
    Display::SetConnected({});
    Canvas::ClearDisplaySizes();
    UIRenderPass::Uninstall();
    GlRenderTest::TearDown();
  }
  static Picture ReadDisplay(int display) {
    Picture p;
    // EXPECT is used because ASSERT needs a function that returns void; after a failed read the
    // picture is still returned.
    EXPECT_TRUE(Graphics::device().ReadDisplayPixels(display, p.rgba, p.width, p.height));
    return p;
  }
  static Camera* CameraOn(int display, Color background) {
    Camera* cam = MakeCamera(display ? "External" : "Main");
    cam->targetDisplay = display;
    cam->backgroundColor = background;
    return cam;
  }
  // A root canvas on the display holding one image over its lower-left 20 x 10 pixels.
  static Canvas* CanvasOn(int display, Color color) {
    auto* go = GameObject::Create(display ? "ExternalCanvas" : "MainCanvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->targetDisplay = display;
    auto* child = GameObject::Create("Patch", go->transform());
    auto* rt = child->AddComponent<RectTransform>();
    // With both anchors and the pivot at the lower-left corner, the position is an offset from
    // that corner and the size delta is the full size of the patch.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({20, 10});
    child->AddComponent<Image>()->SetColor(color);
    return canvas;
  }
  static std::string Png(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
  }
};

TEST_F(DisplaysGlTest, EachCameraDrawsOnItsOwnDisplayAtThatDisplaysSize) {
  Camera* main = CameraOn(0, Color(0, 0, 0.6f, 1));
  Camera* external = CameraOn(1, Color(0.6f, 0, 0, 1));
  MakeObject("Centre", {0, 0, 0}, Flat(Color::green()));
  EXPECT_EQ(external->pixelWidth(), 96);
  EXPECT_EQ(external->pixelHeight(), 32);
  EXPECT_EQ(main->pixelWidth(), 64);
  RenderPipeline::RenderFrame();

  Picture a = ReadDisplay(0), b = ReadDisplay(1);
  ASSERT_EQ(a.width, 64);
  ASSERT_EQ(a.height, 48);
  ASSERT_EQ(b.width, 96);
  ASSERT_EQ(b.height, 32);
  // 0.6 of 255 is 153. The corner pixel lies outside the quad, so it shows the background of that
  // display's own camera.
  ExpectColor(a.At(2, 2), Color32(0, 0, 153, 255));
  ExpectColor(b.At(2, 2), Color32(153, 0, 0, 255));
  // The quad is centred on both, each in its own aspect: square on either picture.
  ExpectColor(a.At(32, 24), Color32(0, 255, 0, 255));
  ExpectColor(b.At(48, 16), Color32(0, 255, 0, 255));
  Vector3 edge = external->WorldToScreenPoint({0.45f, 0, 0});
  // (inside by more than the pixel that blends with the background)
  ExpectColor(b.At(external->WorldToScreenPoint({0.3f, 0, 0})), Color32(0, 255, 0, 255));
  // Four pixels to the right of a point near the quad's edge the background must be back, which
  // limits how wide the quad may come out on the wide display.
  ExpectColor(b.At(static_cast<int>(edge.x) + 4, 16), Color32(153, 0, 0, 255));

  EXPECT_TRUE(ScreenCapture::SaveDisplay(0, Png("talvik-display-0.png")));
  EXPECT_TRUE(ScreenCapture::SaveDisplay(1, Png("talvik-display-1.png")));
}

TEST_F(DisplaysGlTest, CanvasOnTheExternalDisplayIsDrawnOnlyThere) {
  UIRenderPass::Install();
  // Both cameras clear to black, so yellow on either display can only come from the canvas.
  CameraOn(0, Color::black());
  CameraOn(1, Color::black());
  CanvasOn(1, Color(1, 1, 0, 1));
  RenderPipeline::RenderFrame();
  Picture a = ReadDisplay(0), b = ReadDisplay(1);
  ExpectColor(b.At(5, 5), Color32(255, 255, 0, 255));
  // The patch ends at x = 20, so 5 lies inside it and 25 outside.
  ExpectColor(b.At(25, 5), Color32(0, 0, 0, 255));
  ExpectColor(a.At(5, 5), Color32(0, 0, 0, 255));
  EXPECT_TRUE(ScreenCapture::SaveDisplay(1, Png("talvik-display-1-canvas.png")));
}

TEST_F(DisplaysGlTest, DisconnectedDisplayDrawsNothingAndReadsAsMissing) {
  CameraOn(0, Color(0, 0, 0.6f, 1));
  CameraOn(1, Color(0.6f, 0, 0, 1))->depth = 5;  // would paint over display 0 if misrouted
  // Disconnected after the cameras are made, so one of them still aims at display 1 when the frame
  // is rendered.
  Display::SetConnected({});
  RenderPipeline::RenderFrame();
  ExpectColor(ReadDisplay(0).At(2, 2), Color32(0, 0, 153, 255));
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(Graphics::device().ReadDisplayPixels(1, rgba, w, h));
  LogCapture quiet;
  EXPECT_FALSE(ScreenCapture::SaveDisplay(1, Png("talvik-display-none.png")));
}

}  // namespace
}  // namespace engine::test
