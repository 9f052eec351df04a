// The UI pass on GL, black on white: text as sharp on canvases of scale 1.25 and 2 as
// natively, unchanged when new glyphs reach the atlas a rectangle at a time; a panel moved and
// faded with its meshes kept. The pictures go to ui-pictures/ in the build folder.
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

class UIRenderPassGlTest : public ::testing::Test {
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
    while (GameObject* canvas = GameObject::Find("Canvas")) Object::DestroyImmediate(canvas);
    UIRenderPass::Uninstall();
    Graphics::SetDevice(nullptr);
    FontLibrary::Clear();
    Screen::Reset();
  }

  static std::vector<std::uint8_t> ReadAndSave(const std::string& file) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(Graphics::device().ReadDisplayPixels(0, rgba, w, h));
    const auto path = std::filesystem::path(TALVIK_BINARY_DIR) / "ui-pictures" / file;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(ScreenCapture::SaveDisplay(0, path.string()));
    return rgba;
  }

  // A white canvas of that scale with one label for 64-pixel text over it.
  static Text* Build(float scale) {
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
    return text;
  }
  static Sharpness Draw(float scale) {
    Text* text = Build(scale);
    text->SetText("Carry 231.4 yd");
    UIRenderPass::DrawCanvases();
    std::ostringstream name;
    name << "text-scale-" << scale << ".png";
    const auto rgba = ReadAndSave(name.str());
    Object::DestroyImmediate(text->canvas()->gameObject());
    return Measure(rgba);
  }
};

TEST_F(UIRenderPassGlTest, GlyphEdgesOnScaledCanvasesAreAsSharpAsNative) {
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

// Glyphs added a rectangle at a time after the page went up whole draw the same picture as
// the page sent whole once more.
TEST_F(UIRenderPassGlTest, GlyphsAddedToAnUploadedPageDrawAsAfterAWholeUpload) {
  Text* text = Build(1);
  text->SetFont(FontLibrary::Load("NotoSansJP-Regular SDF"));
  text->SetFontSize(61);  // a size of its own: every glyph new to the atlas
  text->SetText("\u98DB\u8DDD\u96E2");  // 飛距離
  UIRenderPass::DrawCanvases();
  text->SetText("\u98DB\u8DDD\u96E2 \u5F3E\u9053");  // 飛距離 弾道: two added
  UIRenderPass::DrawCanvases();
  const auto added = ReadAndSave("glyphs-added.png");
  UIRenderPass::Uninstall();  // the page textures go: the next draw sends them whole
  UIRenderPass::DrawCanvases();
  const auto whole = ReadAndSave("glyphs-whole.png");
  ASSERT_EQ(added.size(), whole.size());
  EXPECT_GT(Measure(added).dark, 1500) << "the text is drawn";
  EXPECT_TRUE(added == whole);
}

TEST_F(UIRenderPassGlTest, APanelMovedAndFadedDrawsWhereItIsAtItsAlpha) {
  Text* text = Build(1);
  Canvas* canvas = text->canvas();
  auto* panelObject = GameObject::Create("Panel", canvas->transform());
  auto* panel = panelObject->AddComponent<RectTransform>();
  panel->SetSizeDelta({100, 60});
  auto* group = panelObject->AddComponent<CanvasGroup>();
  auto* card = GameObject::Create("Card", panel);
  auto* cardRect = card->AddComponent<RectTransform>();
  cardRect->SetAnchorMin({0, 0});
  cardRect->SetAnchorMax({1, 1});
  cardRect->SetSizeDelta({0, 0});
  card->AddComponent<Image>()->SetColor(Color(0, 0, 0, 1));
  UIRenderPass::DrawCanvases();  // centred on the 600 x 200 display, opaque
  auto at = [](const std::vector<std::uint8_t>& rgba, int x, int y) {
    return static_cast<int>(rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4]);
  };
  auto before = ReadAndSave("panel-before.png");
  EXPECT_LT(at(before, 300, 100), 10);
  panel->SetAnchoredPosition({200, 0});
  group->SetAlpha(0.5f);
  UIRenderPass::DrawCanvases();
  auto after = ReadAndSave("panel-after.png");
  EXPECT_GT(at(after, 300, 100), 245) << "gone from where it was";
  EXPECT_NEAR(at(after, 500, 100), 128, 3) << "half over the white where it went";
}

}  // namespace
}  // namespace engine
