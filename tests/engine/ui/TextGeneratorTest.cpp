/*
 * Runs text through TextGenerator with real fonts and checks the runs, lines, glyphs and quads
 * that come back. The fixture loads the font list once for the suite and builds settings from one
 * Latin font plus a chosen fallback, so a test can tell which font supplied a glyph. Clusters and
 * line bounds are indices into the decoded code points, not UTF-8 bytes, and the expected numbers
 * are counted that way. Later tests cover the glyph atlas, malformed input and the font library's
 * answers to bad names and lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {
namespace {

// Nothing is reported here when the file cannot be opened; the result is then an empty string.
std::string ReadSource(const std::string& rel) {
  std::ifstream in(std::string(TALVIK_SOURCE_DIR) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class TextGeneratorTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, because the font library is static and keeps its
  // list between tests.
  static void SetUpTestSuite() { ASSERT_TRUE(FontLibrary::LoadList(ReadSource("data/packaged/fonts/FontList.json"))); }

  std::shared_ptr<FontAsset> Font(const std::string& name) {
    auto font = FontLibrary::Load(name);
    // EXPECT is used because the ASSERT macros only compile in functions returning void.
    EXPECT_TRUE(font) << name;
    return font;
  }
  // The main Latin font with one fallback, the way the language loader sets it.
  TextSettings WithFallback(const std::string& fallback) {
    TextSettings s;
    s.font = Font("NotoSans-Regular SDF");
    // The table belongs to the font asset, not to the settings, so copies of the settings share
    // it. Clearing it first keeps fallbacks from piling up when a test calls this again.
    s.font->fallbackFontTable.clear();
    if (!fallback.empty()) s.font->fallbackFontTable.push_back(Font(fallback));
    return s;
  }
  void TearDown() override {
    // Fallbacks left on the main font would otherwise reach the next test and hide a missing
    // glyph.
    if (auto main = FontLibrary::Load("NotoSans-Regular SDF")) main->fallbackFontTable.clear();
  }
};

// Clusters along the line in visual order.
std::vector<int> VisualClusters(const TextLayoutResult& r) {
  // Points into the result, so the result has to outlive the sort. Lines are not told apart, which
  // makes the order meaningful for single-line results only.
  std::vector<const LaidGlyph*> sorted;
  for (const auto& g : r.glyphs) sorted.push_back(&g);
  // Stable, so glyphs at the same x, such as a mark on its base, keep the order the generator gave
  // them.
  std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->x < b->x; });
  std::vector<int> clusters;
  for (auto* g : sorted) clusters.push_back(g->cluster);
  return clusters;
}

TEST_F(TextGeneratorTest, ArabicShapesRightToLeftWithTheArabicFallback) {
  auto s = WithFallback("NotoSansArabic-Regular SDF");
  const auto r = TextGenerator::Generate("مرحبا", s);
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_TRUE(r.runs[0].rightToLeft);
  // Compared by address, so the run must use this very fallback asset rather than the main font.
  EXPECT_EQ(r.runs[0].font, s.font->fallbackFontTable[0].get());
  EXPECT_EQ(r.glyphs.size(), 5u);  // five letters, joined forms
  for (const auto& g : r.glyphs) EXPECT_NE(g.glyphIndex, 0u);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_TRUE(r.lines[0].rightToLeft);
  // First letter at the right: clusters fall from left to right.
  EXPECT_EQ(VisualClusters(r), (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(TextGeneratorTest, LatinAndArabicKeepTheirOwnOrderInEitherParagraphDirection) {
  auto s = WithFallback("NotoSansArabic-Regular SDF");
  // "ab" then a two-letter Arabic word: in a left-to-right paragraph Latin sits at the left.
  auto ltr = TextGenerator::Generate("ab لا", s);
  EXPECT_FALSE(ltr.lines[0].rightToLeft);
  ASSERT_GE(ltr.runs.size(), 2u);
  EXPECT_FALSE(ltr.runs.front().rightToLeft);
  EXPECT_TRUE(ltr.runs.back().rightToLeft);
  EXPECT_EQ(VisualClusters(ltr).front(), 0);

  // An Arabic-first paragraph runs right to left: the Latin word moves to the left end.
  auto rtl = TextGenerator::Generate("مرحبا ab", s);
  EXPECT_TRUE(rtl.lines[0].rightToLeft);
  // Five Arabic letters take 0 to 4 and the space takes 5, so 'a' is 6. The Latin word moves as a
  // whole but still reads left to right inside.
  const auto order = VisualClusters(rtl);
  EXPECT_EQ(order.front(), 6);  // 'a' leftmost
  EXPECT_EQ(order.back(), 0);   // the first Arabic letter rightmost
}

TEST_F(TextGeneratorTest, ThaiShapesLeftToRightAndBreaksBetweenWords) {
  auto s = WithFallback("NotoSansThai-Regular SDF");
  const std::string hello = "สวัสดี", polite = "ครับ";
  auto whole = TextGenerator::Generate(hello + polite, s);
  ASSERT_EQ(whole.runs.size(), 1u);
  EXPECT_FALSE(whole.runs[0].rightToLeft);
  EXPECT_EQ(whole.runs[0].font, s.font->fallbackFontTable[0].get());
  // Six code points for the first word and four for the second.
  EXPECT_EQ(whole.text.size(), 10u);
  EXPECT_EQ(whole.glyphs.size(), 10u);  // vowel and tone marks are glyphs of their own
  EXPECT_EQ(VisualClusters(whole).front(), 0);

  // No spaces in Thai: the dictionary finds the word boundary.
  auto first = TextGenerator::Generate(hello, s);
  // One unit of slack lets the first word fit while leaving no room for the second, so the only
  // good break is at index 6.
  s.maxWidth = first.size.x + 1;
  auto wrapped = TextGenerator::Generate(hello + polite, s);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.lines[0].textEnd, 6);
  EXPECT_EQ(wrapped.lines[1].textStart, 6);
  // Baselines fall from line to line because y points up.
  EXPECT_LT(wrapped.lines[1].baseline, wrapped.lines[0].baseline);
}

TEST_F(TextGeneratorTest, JapaneseComesFromTheJapaneseFallback) {
  auto s = WithFallback("NotoSansJP-Regular SDF");
  s.language = "ja";
  auto r = TextGenerator::Generate("こんにちは世界", s);
  ASSERT_EQ(r.glyphs.size(), 7u);
  for (const auto& g : r.glyphs) {
    EXPECT_EQ(g.font, s.font->fallbackFontTable[0].get());
    EXPECT_NE(g.glyphIndex, 0u);
  }
  EXPECT_EQ(VisualClusters(r), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // Any ideograph boundary may break a line.
  s.maxWidth = s.fontSize * 3.5f;
  auto wrapped = TextGenerator::Generate("こんにちは世界", s);
  // Each character is about one em wide, so three fit in 3.5 em and seven fill lines of 3, 3 and
  // 1.
  EXPECT_EQ(wrapped.lines.size(), 3u);
}

TEST_F(TextGeneratorTest, WithoutAFallbackMissingCharactersShowTheMainFontsBlank) {
  auto s = WithFallback("");
  auto r = TextGenerator::Generate("aこ", s);
  ASSERT_EQ(r.glyphs.size(), 2u);
  EXPECT_NE(r.glyphs[0].glyphIndex, 0u);
  // Glyph index 0 is a font's slot for characters it does not have.
  EXPECT_EQ(r.glyphs[1].glyphIndex, 0u);
  EXPECT_EQ(r.glyphs[1].font, s.font.get());
}

TEST_F(TextGeneratorTest, LatinWrapsAtSpacesAndHonoursNewlines) {
  auto s = WithFallback("");
  const float oneTwo = TextGenerator::Generate("one two", s).size.x;
  // Wide enough for "one two" but not for "three" as well, with a little slack against rounding.
  s.maxWidth = oneTwo + 2;
  auto r = TextGenerator::Generate("one two three\nfour", s);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0].textStart, 0);
  // textEnd is exclusive. "one two" covers 0 to 6, the space at 7 belongs to neither line, "three"
  // starts at 8 and the newline sits at 13.
  EXPECT_EQ(r.lines[0].textEnd, 7);  // trailing space left out
  EXPECT_EQ(r.lines[1].textStart, 8);
  EXPECT_EQ(r.lines[2].textStart, 14);
  EXPECT_NEAR(r.lines[0].width, oneTwo, 0.01f);
  // A word wider than the box stays whole on its own line.
  s.maxWidth = 5;
  EXPECT_EQ(TextGenerator::Generate("abcdef", s).lines.size(), 1u);
}

// Encodes the code points from `from` up to but not including `to`, because line bounds count code
// points while Generate takes UTF-8. For example U+0E2A lies in the three-byte range and becomes
// E0 B8 AA.
std::string Utf8(const std::u32string& text, int from, int to) {
  std::string out;
  for (int i = from; i < to; ++i) {
    const char32_t c = text[static_cast<std::size_t>(i)];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Wrapped lines reuse the paragraph's shaping where it is safe: each must come out exactly as
// the line's own text shaped alone.
TEST_F(TextGeneratorTest, WrappedLinesShapeAsTheirOwnText) {
  // Each text strains shaping across a break in its own way: Arabic letters join and mix with
  // left-to-right digits, "AVAVA" and "ffi" are open to kerning and ligatures, and Thai has no
  // spaces to break at.
  for (const char* text : {"المسافة 231 ياردة والسرعة 151 ميل في الساعة مع زاوية إطلاق 12 درجة",
                           "Carry 231.4 yd, total AVAVA 248.9 yd, ffi office ball speed 151 mph",
                           "สวัสดีครับยินดีต้อนรับสู่สนามกอล์ฟ"}) {
    SCOPED_TRACE(text);
    // Only the Latin text starts with 'C'. The other two get the Arabic font first and the Thai
    // one after it.
    auto s = WithFallback(std::string(text)[0] == 'C' ? "" : "NotoSansArabic-Regular SDF");
    s.font->fallbackFontTable.push_back(Font("NotoSansThai-Regular SDF"));
    s.maxWidth = 260;
    const auto wrapped = TextGenerator::Generate(text, s);
    ASSERT_GT(wrapped.lines.size(), 2u);
    // Lifts the width limit, so each line's text is laid out again as one line.
    s.maxWidth = 0;
    for (std::size_t li = 0; li < wrapped.lines.size(); ++li) {
      const auto& line = wrapped.lines[li];
      const auto alone = TextGenerator::Generate(Utf8(wrapped.text, line.textStart, line.textEnd), s);
      std::vector<std::uint32_t> a, b;
      std::vector<float> ax, bx;
      // Glyphs are picked by line number, so a trailing space that still counted towards a line
      // would show up here as an extra glyph.
      for (const auto& g : wrapped.glyphs)
        if (g.line == static_cast<int>(li)) {
          a.push_back(g.glyphIndex);
          ax.push_back(g.advance);
        }
      for (const auto& g : alone.glyphs) {
        b.push_back(g.glyphIndex);
        bx.push_back(g.advance);
      }
      EXPECT_EQ(a, b) << "line " << li;
      // Advances are compared exactly, since reused shaping must give the very same values, not
      // close ones.
      EXPECT_EQ(ax, bx) << "line " << li;
      EXPECT_NEAR(line.width, alone.lines[0].width, 1e-3) << "line " << li;
    }
  }
}

TEST_F(TextGeneratorTest, AlignmentShiftsLinesInsideTheBox) {
  auto s = WithFallback("NotoSansArabic-Regular SDF");
  s.maxWidth = 400;
  auto leftStart = TextGenerator::Generate("abc", s);
  EXPECT_NEAR(leftStart.glyphs[0].x, 0, 0.01f);
  s.alignment = TextAlignment::Right;
  auto right = TextGenerator::Generate("abc", s);
  // The right edge is the last glyph's x plus its advance, not the edge of its ink.
  EXPECT_NEAR(right.glyphs.back().x + right.glyphs.back().advance, 400, 0.01f);
  s.alignment = TextAlignment::Center;
  auto centre = TextGenerator::Generate("abc", s);
  EXPECT_NEAR(centre.glyphs[0].x, (400 - centre.lines[0].width) / 2, 0.01f);
  // Start means the right edge for a right-to-left paragraph.
  s.alignment = TextAlignment::Start;
  auto arabic = TextGenerator::Generate("مرحبا", s);
  // The first glyph stands at the left end of the line, so adding the whole line width reaches the
  // right edge of the box.
  EXPECT_NEAR(arabic.glyphs.front().x + arabic.lines[0].width, 400, 0.5f);
}

TEST_F(TextGeneratorTest, AtlasHoldsACoverageBitmapForEveryVisibleGlyph) {
  auto s = WithFallback("NotoSansArabic-Regular SDF");
  s.color = Color(1, 0, 0, 1);
  GlyphAtlas atlas(256);
  auto r = TextGenerator::Generate("Hi مرحبا", s, &atlas);
  EXPECT_EQ(r.quads.size(), r.glyphs.size() - 1);  // the space has no bitmap
  for (const auto& q : r.quads) {
    EXPECT_LT(q.min.x, q.max.x);
    EXPECT_LT(q.min.y, q.max.y);
    EXPECT_GE(q.uvMin.x, 0);
    EXPECT_LE(q.uvMax.y, 1);
    EXPECT_EQ(q.color, s.color);
  }
  ASSERT_FALSE(atlas.pages().empty());
  int inked = 0;
  // Counts texels more than half covered, to show that real shapes were drawn and not blank
  // bitmaps.
  for (auto v : atlas.pages()[0].pixels) inked += v > 128;
  EXPECT_GT(inked, 100);
  // A second layout of the same text reuses the bitmaps.
  const auto cached = atlas.glyphCount();
  TextGenerator::Generate("Hi مرحبا", s, &atlas);
  EXPECT_EQ(atlas.glyphCount(), cached);
}

// Text drawn on a scaled canvas takes bitmaps of the drawn size, each texel one display pixel.
TEST_F(TextGeneratorTest, GlyphsAreRasterisedAtTheSizeTheyAreDrawn) {
  auto s = WithFallback("");
  s.fontSize = 20;
  // The page size matters below, where multiplying a uv span by 512 turns it into texels.
  GlyphAtlas atlas(512);
  float heightAtOne = 0;
  for (float scale : {1.0f, 1.25f, 2.0f}) {
    s.rasterScale = scale;
    const auto before = atlas.glyphCount();
    auto r = TextGenerator::Generate("H", s, &atlas);
    ASSERT_EQ(r.quads.size(), 1u);
    // The same letter at 20, 25 and 40 pixels needs three bitmaps, so the size must be part of
    // what tells cached glyphs apart.
    EXPECT_EQ(atlas.glyphCount(), before + 1) << "a bitmap of its own at scale " << scale;
    const GlyphQuad& q = r.quads[0];
    // The quad, in layout units, covers as many display pixels as the bitmap has texels.
    const float texelsHigh = (q.uvMax.y - q.uvMin.y) * 512;
    // Layout units times the scale are display pixels. At scale 2 a quad half as high as its
    // bitmap's texel count is drawn one texel to a pixel.
    EXPECT_NEAR((q.max.y - q.min.y) * scale, texelsHigh, 1e-3f) << "scale " << scale;
    EXPECT_NEAR(q.min.x * scale, std::round(q.min.x * scale), 1e-3f) << "on a whole pixel at scale " << scale;
    if (scale == 1.0f) heightAtOne = texelsHigh;
    else EXPECT_NEAR(texelsHigh, heightAtOne * scale, 1.5f) << "scale " << scale;
  }
}

TEST_F(TextGeneratorTest, BadInputGivesAnEmptyOrReplacedResult) {
  // 0xff never occurs in UTF-8 and 0xc3 lacks its second byte. Each bad byte becomes one U+FFFD,
  // and decoding goes on after it.
  EXPECT_EQ(TextGenerator::DecodeUtf8("a\xff\xc3"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
  // One replacement per byte rather than one for the whole three-byte sequence.
  EXPECT_EQ(TextGenerator::DecodeUtf8("\xed\xa0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
  EXPECT_EQ(TextGenerator::DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));              // over-long
  TextSettings none;
  EXPECT_TRUE(TextGenerator::Generate("abc", none).glyphs.empty());
  auto s = WithFallback("");
  s.fontSize = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(TextGenerator::Generate("abc", s).glyphs.empty());
  // A valid size again, so the empty text alone accounts for the lack of glyphs below.
  s.fontSize = 20;
  EXPECT_EQ(TextGenerator::Generate("", s).glyphs.size(), 0u);
}

TEST(FontLibraryTest, UnknownNamesAndBadListsChangeNothing) {
  // Registering does not need the file to exist: the name becomes known, and the failure shows
  // only when the font is loaded.
  FontLibrary::Register({"Test Font", {"/nonexistent/font.ttf"}, 0});
  EXPECT_TRUE(FontLibrary::IsKnown("Test Font"));
  EXPECT_EQ(FontLibrary::Load("Test Font"), nullptr);  // no file loads
  EXPECT_EQ(FontLibrary::Load("No Such Font"), nullptr);
  // Well-formed JSON with a number where a name belongs, as opposed to the next line, which does
  // not parse at all.
  EXPECT_FALSE(FontLibrary::LoadList("{\"fonts\": [{\"name\": 3}]}"));
  EXPECT_FALSE(FontLibrary::LoadList("not json"));
  // The two refused lists must not have dropped what was registered before them.
  EXPECT_TRUE(FontLibrary::IsKnown("Test Font"));
  // The file exists and can be read but is not a font, so this covers a failure to parse rather
  // than to open.
  EXPECT_EQ(FontAsset::LoadFromFile(std::string(TALVIK_SOURCE_DIR) + "/CMakeLists.txt", 0, "x"), nullptr);
}

}  // namespace
}  // namespace engine
