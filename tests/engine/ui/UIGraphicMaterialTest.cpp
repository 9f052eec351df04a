// What the UI pass hands the device on the null device: the material each graphic is drawn with.
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"

namespace engine::test {
namespace {

class UIGraphicMaterialTest : public RenderTest {
 protected:
  void TearDown() override {
    UIRenderPass::Uninstall();
    RenderTest::TearDown();
  }
  Image* AddImage(Canvas* canvas, const char* name) {
    auto* go = GameObject::Create(name, canvas->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
    return go->AddComponent<Image>();
  }
};

TEST_F(UIGraphicMaterialTest, EachGraphicIsDrawnWithItsOwnMaterialOrTheDefaultOne) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  Image* plain = AddImage(canvas, "Plain");
  Image* mapped = AddImage(canvas, "Mapped");
  auto material = std::make_shared<Material>("Talvik/MapView");
  material->SetName("MapView (Instance)");
  mapped->SetMaterial(material);
  AddImage(canvas, "Icon")->SetSprite(Sprite::Create(std::make_shared<Texture2D>(2, 2)));
  (void)plain;

  UIRenderPass::DrawCanvases();
  ASSERT_EQ(null->passes.size(), 1u);
  const auto& draws = null->passes[0].draws;
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].object, "Plain");
  EXPECT_EQ(draws[0].shader, "UI/Default");
  EXPECT_EQ(draws[1].material, "MapView (Instance)");
  EXPECT_EQ(draws[1].shader, "Talvik/MapView");
  EXPECT_EQ(draws[2].shader, "UI/Default");

  // Dropping the material goes back to the default one at the next draw.
  mapped->SetMaterial(nullptr);
  null->passes.clear();
  UIRenderPass::DrawCanvases();
  EXPECT_EQ(null->passes[0].draws[1].shader, "UI/Default");
}

}  // namespace
}  // namespace engine::test
