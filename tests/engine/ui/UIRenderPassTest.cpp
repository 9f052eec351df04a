// The UI pass on the null device: what it sends to the device frame after frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine::test {
namespace {

// A 640 x 360 display with one canvas and a label stretched over it.
class UIRenderPassTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Screen::SetSize(640, 360, 0);
    Graphics::device().SetDisplaySize(640, 360);
    std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/data/packaged/fonts/FontList.json");
    std::stringstream ss;
    ss << in.rdbuf();
    FontLibrary::LoadList(ss.str());
    auto* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<Canvas>();
    auto* labelObject = GameObject::Create("Label", go->transform());
    auto* rect = labelObject->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    label = labelObject->AddComponent<Text>();
    label->SetFont(FontLibrary::Load("NotoSansJP-Regular SDF"));
    label->SetFontSize(37);  // a size no other test rasterises: its glyphs are new to the atlas
  }
  void TearDown() override {
    UIRenderPass::Uninstall();
    FontLibrary::Clear();
    RenderTest::TearDown();
  }
  Canvas* canvas = nullptr;
  Text* label = nullptr;
};

TEST_F(UIRenderPassTest, ANewGlyphUploadsOnlyItsRectangleOfTheAtlasPage) {
  label->SetText("\u5C71");  // 山
  UIRenderPass::DrawCanvases();
  ASSERT_FALSE(null->textureUploads.empty());
  const std::string page = null->textureUploads.back().texture;
  null->ClearRecords();

  UIRenderPass::DrawCanvases();
  EXPECT_TRUE(null->textureUploads.empty()) << "nothing new, nothing sent";

  const auto glyphsBefore = Text::Atlas().glyphCount();
  label->SetText("\u5C71\u5DDD");  // 山川: one new glyph
  UIRenderPass::DrawCanvases();
  ASSERT_EQ(Text::Atlas().glyphCount(), glyphsBefore + 1);
  ASSERT_EQ(null->textureUploads.size(), 1u);
  const NullDevice::TextureUpload& upload = null->textureUploads[0];
  EXPECT_EQ(upload.texture, page);
  EXPECT_FALSE(upload.whole);
  // The new glyph's bitmap, no more: about 37 pixels square, in texture rows (bottom first).
  EXPECT_GT(upload.region.width, 15);
  EXPECT_LE(upload.region.width, 40);
  EXPECT_GT(upload.region.height, 15);
  EXPECT_LE(upload.region.height, 40);
  const GlyphAtlas::Page& atlasPage = Text::Atlas().pages().back();
  const RectInt added = atlasPage.added.back();
  EXPECT_EQ(upload.region, (RectInt{added.x, atlasPage.height - added.yMax(), added.width, added.height}));
}

// A panel sliding in and fading: its graphics keep their meshes, only where and how opaque
// they are drawn changes.
TEST_F(UIRenderPassTest, SlidingAndFadingAPanelRebuildsNoMeshOfItsGraphics) {
  auto* panelObject = GameObject::Create("Panel", canvas->transform());
  auto* panel = panelObject->AddComponent<RectTransform>();
  panel->SetSizeDelta({300, 120});
  auto* group = panelObject->AddComponent<CanvasGroup>();
  auto* card = GameObject::Create("Card", panel);
  auto* cardRect = card->AddComponent<RectTransform>();
  cardRect->SetAnchorMin({0, 0});
  cardRect->SetAnchorMax({1, 1});
  cardRect->SetSizeDelta({0, 0});
  card->AddComponent<Image>()->SetColor(Color(1, 1, 1, 1));
  label->transform()->SetParent(cardRect, false);
  label->SetText("\u5C71");
  UIRenderPass::DrawCanvases();
  null->ClearRecords();
  for (int frame = 1; frame <= 5; ++frame) {
    panel->SetAnchoredPosition({-200.0f + 40.0f * static_cast<float>(frame), 0});
    group->SetAlpha(0.2f * static_cast<float>(frame));
    UIRenderPass::DrawCanvases();
  }
  group->SetAlpha(0);  // faded out for a frame, and back
  UIRenderPass::DrawCanvases();
  group->SetAlpha(1);
  UIRenderPass::DrawCanvases();
  ASSERT_EQ(null->passes.size(), 6u);  // nothing to draw while faded out
  EXPECT_EQ(null->passes.back().draws.size(), 2u);  // the card and the label
  EXPECT_EQ(null->meshUploads, 0);
  label->SetText("\u5C71\u5C71");  // the label's own change does rebuild it
  UIRenderPass::DrawCanvases();
  EXPECT_EQ(null->meshUploads, 1);
}

}  // namespace
}  // namespace engine::test
