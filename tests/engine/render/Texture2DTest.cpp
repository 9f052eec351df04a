#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

TEST(Texture2DTest, PngRoundTripKeepsPixelsAndBottomUpRows) {
  Texture2D tex(3, 2);
  tex.SetPixel(0, 0, Color::red());   // bottom-left
  tex.SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // top-right
  std::vector<std::uint8_t> png = tex.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  // Image files hold the top row first.
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(Png::Decode(png, rgba, w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(rgba[(1 * 3 + 0) * 4 + 0], 255);  // red at the bottom row of the file
  EXPECT_EQ(rgba[(0 * 3 + 2) * 4 + 3], 128);

  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(back.GetPixel32(2, 1), Color32(0, 0, 255, 128));
}

TEST(Texture2DTest, LoadImageRefusesWhatIsNotAPngAndKeepsTheTexture) {
  Texture2D tex(2, 2);
  tex.SetPixel(1, 1, Color::green());
  const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(tex.LoadImage(garbage));
  EXPECT_FALSE(tex.LoadImage({}));
  EXPECT_EQ(tex.width(), 2);
  EXPECT_EQ(tex.GetPixel32(1, 1), Color32(0, 255, 0, 255));
}

TEST(Texture2DTest, SetPixelsOfAnotherSizeIsRefused) {
  LogCapture log;
  Texture2D tex(2, 2);
  std::vector<Color32> three(3, Color32(1, 2, 3, 4));
  tex.SetPixels32(three);
  EXPECT_EQ(tex.GetPixel32(0, 0), Color32());
  EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace engine::test
