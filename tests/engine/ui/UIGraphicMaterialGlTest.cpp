// The UI pass on the GL device: an image shows its sprite's part of the texture, tinted by
// its colour, and a graphic with a material of its own is drawn with that material.
#include <gtest/gtest.h>

#include "engine/render/GlFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRenderPass.h"

namespace engine::test {
namespace {

class UIGraphicMaterialGlTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    if (IsSkipped()) return;
    UIRenderPass::Install();
    MakeCamera()->backgroundColor = Color(0, 0, 1, 1);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    UIRenderPass::Uninstall();
    GlRenderTest::TearDown();
  }
  // A graphic over a screen rectangle (pixels from the bottom-left corner).
  template <class T>
  T* Add(const char* name, Rect r) {
    auto* go = GameObject::Create(name, canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
    return go->AddComponent<T>();
  }
  Canvas* canvas = nullptr;
};

TEST_F(UIGraphicMaterialGlTest, ImagesShowTheirSpritesPartOfTheTextureTinted) {
  // Four texels wide: red, green, white, clear; the sprite takes the two in the middle.
  auto texture = std::make_shared<Texture2D>(4, 1);
  const Color texels[] = {Color::red(), Color::green(), Color::white(), Color(0, 0, 0, 0)};
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 0, texels[x]);
  texture->SetFilterMode(FilterMode::Point);
  texture->Apply(false);
  auto sprite = Sprite::Create(texture);
  sprite->rect = Rect(1, 0, 2, 1);
  auto* image = Add<Image>("Icon", {0, 0, 40, 20});
  image->SetSprite(sprite);
  auto* tinted = Add<Image>("Tinted", {0, 30, 40, 10});
  tinted->SetSprite(Sprite::Create(texture));
  tinted->SetColor(Color(1, 1, 1, 0.5f));

  Picture p = RenderAndRead();
  ExpectColor(p.At(10, 10), Color32(0, 255, 0, 255));    // green texel
  ExpectColor(p.At(30, 10), Color32(255, 255, 255, 255)); // white texel
  ExpectColor(p.At(50, 10), Color32(0, 0, 255, 255));     // outside the image
  // Half over the blue background; the clear texel leaves it.
  ExpectColor(p.At(5, 35), Color32(128, 0, 128, 255), 4);
  ExpectColor(p.At(35, 35), Color32(0, 0, 255, 255));
  // A sprite by name only (no picture) draws plain.
  image->SetSprite(std::string("by-name"));
  ExpectColor(RenderAndRead().At(10, 10), Color32(255, 255, 255, 255));
}

TEST_F(UIGraphicMaterialGlTest, GraphicsWithTheirOwnMaterialAreDrawnWithIt) {
  auto* image = Add<Image>("Patch", {0, 0, 20, 20});
  image->SetColor(Color::red());
  ExpectColor(RenderAndRead().At(10, 10), Color32(255, 0, 0, 255));
  auto material = std::make_shared<Material>("Unlit/Color");
  material->SetColor("_Color", Color::green());
  image->SetMaterial(material);
  ExpectColor(RenderAndRead().At(10, 10), Color32(0, 255, 0, 255));
  // A change to the material shows without touching the graphic.
  material->SetColor("_Color", Color(1, 1, 0, 1));
  ExpectColor(RenderAndRead().At(10, 10), Color32(255, 255, 0, 255));
  image->SetMaterial(nullptr);
  ExpectColor(RenderAndRead().At(10, 10), Color32(255, 0, 0, 255));
}

TEST_F(UIGraphicMaterialGlTest, MasksClipWhatIsDrawnAndHitBelowThem) {
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  auto* frame = Add<Image>("Frame", {10, 10, 30, 20});
  frame->SetColor(Color::green());
  frame->gameObject()->AddComponent<RectMask2D>();
  // A child reaching past the frame's right edge, and text under it too.
  auto* child = GameObject::Create("Spill", frame->transform());
  auto* rect = child->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition({20, 5});
  rect->SetSizeDelta({30, 10});
  child->AddComponent<Image>()->SetColor(Color::red());

  Picture p = RenderAndRead();
  ExpectColor(p.At(35, 20), Color32(255, 0, 0, 255));  // inside the frame
  ExpectColor(p.At(45, 20), Color32(0, 0, 255, 255));  // outside it: cut
  ExpectColor(p.At(15, 15), Color32(0, 255, 0, 255));
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(PointerEventData{{45, 20}, 1, 0}, hits);
  EXPECT_TRUE(hits.empty());
  EventSystem::RaycastAll(PointerEventData{{35, 20}, 1, 0}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, child);
}

// A rectangle under `parent`, placed from the parent's bottom-left corner.
RectTransform* Child(Transform* parent, const char* name, Rect r) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition({r.x, r.y});
  rect->SetSizeDelta({r.width, r.height});
  return rect;
}

// The viewport clips the content as a mask would, and hides whole what it would cut.
TEST_F(UIGraphicMaterialGlTest, ScrollViewsShowOnlyWhatLiesWhollyInTheirViewport) {
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  auto* view = Add<Image>("View", {10, 10, 30, 20});
  view->SetColor(Color::green());
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(Child(view->transform(), "Content", {0, 0, 30, 20}));
  // A cell inside the view with a child reaching past the view's right edge, and a cell that
  // the view's top edge cuts.
  GameObject* inside = Child(scroll->content.get(), "Inside", {2, 2, 10, 10})->gameObject();
  inside->AddComponent<Image>()->SetColor(Color::red());
  Child(inside->transform(), "Spill", {5, 2, 40, 4})->gameObject()->AddComponent<Image>()->SetColor(Color::white());
  GameObject* cut = Child(scroll->content.get(), "Cut", {16, 12, 10, 12})->gameObject();
  cut->AddComponent<Image>()->SetColor(Color(1, 1, 0, 1));

  Picture p = RenderAndRead();
  ExpectColor(p.At(14, 20), Color32(255, 0, 0, 255));
  ExpectColor(p.At(35, 16), Color32(0, 255, 0, 255));  // the spill is hidden whole
  ExpectColor(p.At(45, 16), Color32(0, 0, 255, 255));
  ExpectColor(p.At(30, 25), Color32(0, 255, 0, 255));  // so is the cut cell
  ExpectColor(p.At(30, 32), Color32(0, 0, 255, 255));
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll(PointerEventData{{45, 16}, 1, 0}, hits);
  EXPECT_TRUE(hits.empty());
  EventSystem::RaycastAll(PointerEventData{{30, 25}, 1, 0}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, view->gameObject());
  for (const RaycastResult& hit : hits) EXPECT_NE(hit.gameObject, cut);
  hits.clear();
  EventSystem::RaycastAll(PointerEventData{{14, 20}, 1, 0}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, inside);
  // Scrolled right out of the view, the inside cell goes too.
  scroll->content->SetAnchoredPosition({-40, 0});
  ExpectColor(RenderAndRead().At(14, 20), Color32(0, 255, 0, 255));
}

}  // namespace
}  // namespace engine::test
