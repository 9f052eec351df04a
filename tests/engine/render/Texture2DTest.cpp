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

// What a device holding an earlier version must send: the rectangle of the block writes since
// then, or everything once anything else changed (a whole write, the sampler, a resize) or
// the record of rectangles no longer reaches back to its version.
TEST(Texture2DTest, BlockWritesLeaveOnlyTheirRectangleToSend) {
  LogCapture log;
  Texture2D tex(64, 32);
  const std::uint64_t held = tex.version();
  RectInt region;
  EXPECT_TRUE(tex.ChangedRegionSince(held, region));
  EXPECT_TRUE(region.empty());

  tex.SetPixels32(2, 3, 4, 5, std::vector<Color32>(20, Color32(9, 9, 9, 9)));
  tex.Apply(false);
  tex.SetPixel(40, 20, Color::red());
  tex.Apply(false);
  EXPECT_EQ(tex.GetPixel32(5, 7), Color32(9, 9, 9, 9));
  ASSERT_TRUE(tex.ChangedRegionSince(held, region));
  EXPECT_EQ(region, (RectInt{2, 3, 39, 18}));  // both writes
  const std::uint64_t afterBoth = tex.version();

  tex.SetPixels32(60, 0, 8, 1, std::vector<Color32>(8));  // past the right edge: refused
  tex.SetPixels32(0, 0, 2, 2, std::vector<Color32>(3));   // wrong count: refused
  EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);

  struct Case {
    const char* change;
    void (*apply)(Texture2D&);
  };
  const Case wholeCases[] = {
      {"whole write", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(64 * 32)); }},
      {"sampler", [](Texture2D& t) { t.SetFilterMode(FilterMode::Point); }},
      {"resize", [](Texture2D& t) { t.Reinitialize(64, 32); }},
      {"apply without a write", [](Texture2D&) {}},
  };
  for (const Case& c : wholeCases) {
    Texture2D t(64, 32);
    const std::uint64_t before = t.version();
    c.apply(t);
    t.Apply(false);
    EXPECT_FALSE(t.ChangedRegionSince(before, region)) << c.change;
  }

  // Too many applies behind, the rectangles of the oldest are gone.
  for (int i = 0; i < 70; ++i) {
    tex.SetPixel(i % 64, 0, Color::white());
    tex.Apply(false);
  }
  EXPECT_FALSE(tex.ChangedRegionSince(afterBoth, region));
  EXPECT_TRUE(tex.ChangedRegionSince(tex.version() - 10, region));
  EXPECT_EQ(region.height, 1);
}

}  // namespace
}  // namespace engine::test
