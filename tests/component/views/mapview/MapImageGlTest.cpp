// The map image on the GL device fades with the canvas groups above it, as the other UI
// graphics do: a white map over black reads the group's alpha.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/GlFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"

namespace engine::test {
namespace {

// Draws a small canvas through UIRenderPass on the GL fixture's device and reads the picture back.
// The test hands the map shader an all-white snapshot through global shader values, then stacks
// the map image over an opaque black one, both stretched by FullRect over the whole canvas. A
// canvas group on the map object is set to three alphas in turn, and the canvases are redrawn
// before each reading. TearDown uninstalls the pass before the base fixture's own teardown runs.
class MapImageGlTest : public GlRenderTest {
 protected:
  void TearDown() override {
    UIRenderPass::Uninstall();
    GlRenderTest::TearDown();
  }

  static RectTransform* FullRect(const char* name, Transform* parent) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
  }
};

TEST_F(MapImageGlTest, TheMapFadesWithItsCanvasGroup) {
  auto white = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Color::white());
  white->Apply(false);
  Shader::SetGlobalTexture("SnapshotMain", white);
  Shader::SetGlobalFloat("MainOrthoSize", 500);
  Shader::SetGlobalFloat("CloseupOrthoSize", 0);

  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  FullRect("Back", canvas->transform())->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 1));
  RectTransform* mapRect = FullRect("Map", canvas->transform());
  auto* group = mapRect->gameObject()->AddComponent<CanvasGroup>();
  auto material = std::make_shared<Material>("Talvik/MapView/Map");
  material->SetVector("_RectMinMax", Vector4(0, 0, 64, 48));
  material->SetFloat("_Scale", 0.1f);
  mapRect->gameObject()->AddComponent<Image>()->SetMaterial(material);

  for (float alpha : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(alpha);
    group->SetAlpha(alpha);
    UIRenderPass::DrawCanvases();
    const Picture p = Read();
    // (32, 24) is the middle of the 64 x 48 rect given to the material. White blended over opaque
    // black leaves 255 times the alpha in red: 255, 127.5 and 0. The tolerance of 3 takes up the
    // rounding to whole colour steps.
    EXPECT_NEAR(p.At(32, 24).r, 255 * alpha, 3);
  }
  Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace engine::test
