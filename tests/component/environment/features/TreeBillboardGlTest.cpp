// The far trees' billboards on the GL device: a tier-3 or tier-4 tree seen from the side
// draws as a lit tree (a green crown over a narrow trunk), not as a dark slab.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "src/environment/features/FeatureTemplates.h"

namespace engine::test {
namespace {

class TreeBillboardGlTest : public GlRenderTest, public testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    Resources::Clear();
    GlRenderTest::TearDown();
  }
};

TEST_P(TreeBillboardGlTest, BillboardDrawsALitTreeShape) {
  Talvik::Features::HoleMap::FeatureTemplates::RegisterAll();
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->transform()->SetEulerAngles({40, 30, 0});
  RenderSettings::sun = sun;
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.45f);
  GameObject* tree = Instantiate(Resources::Load(GetParam()), {0, 0, 0}, Quaternion::Euler(0, 30, 0));
  ASSERT_NE(tree, nullptr);
  // The tree alone, without its blob shadow on the ground.
  if (Transform* blob = tree->transform()->Find("BlobShadow")) blob->gameObject()->SetActive(false);
  Graphics::device().SetDisplaySize(160, 160);
  Screen::SetSize(160, 160, 0);
  auto* cam = MakeCamera();
  cam->backgroundColor = Color::white();
  cam->cullingMask = ~(1 << 26);  // without the shadow casters the bake would use
  cam->transform()->SetPosition({0, 7, -26});
  Picture p = RenderAndRead();
  ScreenCapture::SaveRenderTexture(nullptr, std::string(TALVIK_BINARY_DIR) + "/tree-billboard-" +
                                                std::string(GetParam()).substr(15) + ".png");

  // What the tree covers: the pixels that are not the white background.
  int covered = 0, green = 0, dark = 0, cornersCovered = 0;
  int top = -1, bottom = p.height, widest = 0, widestRow = 0;
  for (int y = 0; y < p.height; ++y) {
    int row = 0;
    for (int x = 0; x < p.width; ++x) {
      const Color32 c = p.At(x, y);
      if (c.r > 240 && c.g > 240 && c.b > 240) continue;
      ++covered, ++row;
      green += c.g > c.r + 15 && c.g > c.b + 15;
      dark += c.r + c.g + c.b < 60;
      top = std::max(top, y), bottom = std::min(bottom, y);
    }
    if (row > widest) widest = row, widestRow = y;
  }
  ASSERT_GT(covered, 100);
  EXPECT_GT(green, covered / 2) << "a green crown";
  EXPECT_LT(dark, covered / 10) << "lit, not black";
  // Tree-shaped: widest in the crown, a narrow trunk at the foot, no filled corners at the top.
  EXPECT_GT(widestRow, bottom + (top - bottom) / 8);
  int foot = 0;
  for (int x = 0; x < p.width; ++x) {
    const Color32 c = p.At(x, bottom + (top - bottom) / 8);
    foot += !(c.r > 240 && c.g > 240 && c.b > 240);
  }
  EXPECT_LT(foot, widest / 3) << "the trunk is narrower than the crown";
  for (int x = 0; x < p.width; ++x) {
    const Color32 c = p.At(x, top);
    cornersCovered += !(c.r > 240 && c.g > 240 && c.b > 240);
  }
  EXPECT_LT(cornersCovered, widest / 2) << "the top is not as wide as the crown";
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeBillboardGlTest,
                         testing::Values("Features/Trees/Spruce_Tier3", "Features/Trees/Broadleaf_Tier3",
                                         "Features/Trees/Birch_Tier4"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
}  // namespace engine::test
