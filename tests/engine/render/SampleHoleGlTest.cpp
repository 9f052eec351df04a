// The sample target range drawn from the tee: each layer lands where the
// camera says, in its own colour, under the sky.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/GlFixture.h"
#include "engine/render/ScreenCapture.h"
#include "tests/fixtures/SampleHoleScene.h"

namespace engine::test {
namespace {

class SampleHoleTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    if (IsSkipped()) return;
    Graphics::device().SetDisplaySize(640, 360);
    Screen::SetSize(640, 360, 0);
    talvik_fixtures::BuildSampleScene(talvik_fixtures::LoadSampleTerrain(TALVIK_PACKAGED_DIR, TALVIK_SOURCE_DIR),
                                      false);
    camera = talvik_fixtures::MakeTeeCamera();
  }
  Camera* camera = nullptr;
};

std::string Text(Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST_F(SampleHoleTest, TeeViewShowsEachSurfaceWhereTheCameraSays) {
  RenderPipeline::RenderFrame();
  auto path = std::filesystem::path(TALVIK_BINARY_DIR) / "sample-hole-tee.png";
  ASSERT_TRUE(ScreenCapture::SaveRenderTexture(nullptr, path.string()));
  Picture p = Read();
  auto at = [&](Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    EXPECT_TRUE(s.x >= 0 && s.x < 640 && s.y >= 0 && s.y < 360 && s.z > 0) << "off screen";
    return p.At(s);
  };

  Color32 sky = p.At(320, 355), tee = at({0, 0.4f, 0}), fairway = at({0, 1.0f, 40}), rough = at({32, 1.5f, 30});
  Color32 lake = at({40, 1.1f, 125}), green = at({-10, 0.95f, 54});
  // Sky: blue over red; the lake lies right of the line and is bluer than any grass.
  EXPECT_GT(sky.b, sky.r + 40) << Text(sky);
  EXPECT_GT(camera->WorldToScreenPoint({40, 1.1f, 125}).x, 320);
  EXPECT_GT(lake.b, lake.g) << Text(lake);
  // Grass gets brighter from rough to fairway to green; the tee box stands out of the fairway.
  for (Color32 grass : {tee, fairway, rough, green}) EXPECT_GT(grass.g, grass.b + 30) << Text(grass);
  EXPECT_GT(fairway.g, rough.g + 40) << Text(fairway) << " vs " << Text(rough);
  EXPECT_GT(green.g, fairway.g + 20) << Text(green) << " vs " << Text(fairway);
  EXPECT_NE(Text(tee), Text(fairway));
  // Some sand: bunkers are pale and warm.
  int sand = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      Color32 c = p.At(x, y);
      sand += c.r > 170 && c.g > 150 && c.b > 90 && c.r > c.b + 40;
    }
  EXPECT_GT(sand, 40);
}

}  // namespace
}  // namespace engine::test
