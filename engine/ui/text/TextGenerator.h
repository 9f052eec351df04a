#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class FontAsset;
class GlyphAtlas;

enum class TextAlignment { Start, Left, Center, Right, End };  // Start/End follow the paragraph direction
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextSettings {
  std::shared_ptr<FontAsset> font;  // the main font; its fallback list covers what it lacks
  float fontSize = 36.0f;           // pixels per em
  // Display pixels per layout unit (a canvas's scale): glyph bitmaps are rasterised at
  // fontSize x rasterScale and placed on whole display pixels, so scaled text stays sharp.
  float rasterScale = 1.0f;
  Color color = Color(1, 1, 1, 1);
  float maxWidth = 0.0f;            // <= 0: no wrapping
  TextAlignment alignment = TextAlignment::Start;
  TextDirection direction = TextDirection::Auto;
  float lineSpacing = 1.0f;         // multiple of the main font's line height
  std::string language;             // BCP 47 ("ja", "th"), steers shaping and line breaks
};

// One glyph at its pen position: pixels, y up, origin at the top-left of the text box.
struct LaidGlyph {
  const FontAsset* font = nullptr;
  std::uint32_t glyphIndex = 0;
  int cluster = 0;  // index of the first character (code point) it shows
  float x = 0, y = 0;
  float advance = 0;
  int line = 0;
};

// A run of one font, script and direction, in visual order on its line.
struct ShapedRun {
  const FontAsset* font = nullptr;
  bool rightToLeft = false;
  std::uint32_t script = 0;  // ISO 15924 tag ('Arab')
  int textStart = 0, textEnd = 0;
  int glyphStart = 0, glyphCount = 0;
  int line = 0;
};

struct TextLine {
  int textStart = 0, textEnd = 0;  // code points, trailing spaces excluded
  float width = 0;
  float baseline = 0;  // y of the baseline (negative: below the box top)
  bool rightToLeft = false;
};

// A quad to draw: position rect in the text box's space, uv rect on an atlas page.
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;  // v = 0 at the bottom of the page
  int page = 0;
  Color color;
};

struct TextLayoutResult {
  std::u32string text;  // the decoded input (clusters index into it)
  std::vector<LaidGlyph> glyphs;
  std::vector<ShapedRun> runs;
  std::vector<TextLine> lines;
  std::vector<GlyphQuad> quads;  // filled when an atlas is given
  Vector2 size;                  // widest line, total height
};

// Shapes and lays out plain text (no markup): bidirectional ordering, script and font runs
// with fallback fonts, line breaks by the language's rules (Thai by dictionary), alignment.
class TextGenerator {
 public:
  static TextLayoutResult Generate(std::string_view utf8, const TextSettings& settings, GlyphAtlas* atlas = nullptr);
  static std::u32string DecodeUtf8(std::string_view utf8);  // invalid bytes become U+FFFD
};

}  // namespace engine
