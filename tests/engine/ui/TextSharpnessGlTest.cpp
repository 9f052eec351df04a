// Black text on white drawn through canvases of scale 1, 1.25 and 2: glyph edges stay as
// sharp as at the native size (few grey pixels per dark one), written as PNGs to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {
namespace {

constexpr int kWidth = 600, kHeight = 200;

struct Sharpness {
  int dark = 0, grey = 0;
  float ratio() const { return dark ? static_cast<float>(grey) / static_cast<float>(dark) : 0.0f; }
};

// Dark: red below 64; grey: 64 to 191 (the blurred rim of a stroke).
Sharpness Measure(const std::vector<std::uint8_t>& rgba) {
  Sharpness s;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const int v = rgba[i];
    s.dark += v < 64;
    s.grey += v >= 64 && v < 192;
  }
  return s;
}

class TextSharpnessGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceRequest request;
    request.kind = DeviceKind::GlHeadless;
    request.width = kWidth;
    request.height = kHeight;
    LogCapture quiet;
    if (!Graphics::InitDevice(request)) GTEST_SKIP() << "No OpenGL context can be made here";
    Screen::SetSize(kWidth, kHeight, 160);
    std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
    std::stringstream ss;
    ss << in.rdbuf();
    FontLibrary::LoadList(ss.str());
  }
  void TearDown() override {
    UIRenderPass::Uninstall();
    Graphics::SetDevice(nullptr);
    FontLibrary::Clear();
    Screen::Reset();
  }

  // A white canvas of that scale with one line of 64-pixel text, drawn and written as a PNG.
  static Sharpness Draw(float scale) {
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>()->SetScaleFactor(scale);
    auto* back = GameObject::Create("Back", go->transform());
    auto* backRect = back->AddComponent<RectTransform>();
    backRect->SetAnchorMin({0, 0});
    backRect->SetAnchorMax({1, 1});
    backRect->SetSizeDelta({0, 0});
    back->AddComponent<Image>()->SetColor(Color::white());
    auto* label = GameObject::Create("Label", go->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Off the whole-pixel grid on purpose: the canvas scale puts the rect at fractions.
    rect->SetSizeDelta({-13.3f, -9.7f});
    auto* text = label->AddComponent<Text>();
    text->SetFont(FontLibrary::MainFont());
    text->SetFontSize(64 / scale);  // the same size on screen at every scale
    text->SetColor(Color(0, 0, 0, 1));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("Carry 231.4 yd");
    UIRenderPass::DrawCanvases();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(Graphics::device().ReadDisplayPixels(0, rgba, w, h));
    std::ostringstream name;
    name << "text-scale-" << scale << ".png";
    const auto path = std::filesystem::path(TALVIK_BINARY_DIR) / "ui-pictures" / name.str();
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(ScreenCapture::SaveDisplay(0, path.string()));
    Object::DestroyImmediate(go);
    return Measure(rgba);
  }
};

TEST_F(TextSharpnessGlTest, GlyphEdgesOnScaledCanvasesAreAsSharpAsNative) {
  const Sharpness native = Draw(1);
  ASSERT_GT(native.dark, 2000) << "the text is drawn";
  // On whole pixels about 0.21; drawn at a fraction of a pixel 0.43, and stretched from a
  // bitmap of the nominal size 0.43 at 1.25x and 0.76 at 2x.
  EXPECT_LT(native.ratio(), 0.3f);
  for (float scale : {1.25f, 2.0f}) {
    const Sharpness s = Draw(scale);
    EXPECT_LT(s.ratio(), native.ratio() * 1.1f) << "scale " << scale;
    EXPECT_NEAR(s.dark, native.dark, native.dark / 10) << "scale " << scale;
  }
}

}  // namespace
}  // namespace engine
