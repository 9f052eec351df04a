/*
 * Turns UTF-8 text into positioned glyphs, runs, lines and, when an atlas is given, textured
 * quads. Generate decodes the text and hands it to a Layouter that lives for that one call and
 * appends to the result. The Layouter splits the text at newlines, resolves bidi levels per
 * paragraph, picks line breaks from measured advances, then itemises and shapes each line.
 * Alignment and quads come last, since they need the widest line. Shaping done for measuring is
 * kept for the paragraph so lines can reuse it. Ranges are whole-text offsets, while HarfBuzz
 * clusters count from the paragraph start until AddLine converts them.
 */
#include "engine/ui/text/TextGenerator.h"

#include <fribidi.h>
#include <hb.h>
#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/ui/text/FontAsset.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {
namespace {

// Both the fit test in BreakLines and the trimming in AddLine ignore these at a line's end, so the
// measured and the laid width agree. The hex values are the ideographic, no-break and zero-width
// spaces.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0 || c == 0x200B; }

// One break iterator per language, reused (main thread only).
UBreakIterator* LineBreaker(const std::string& language) {
  using Iterator = std::unique_ptr<UBreakIterator, decltype(&ubrk_close)>;
  static std::map<std::string, Iterator> cache;
  auto it = cache.find(language);
  if (it == cache.end()) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_LINE, language.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
      if (bi) ubrk_close(bi);
      bi = nullptr;
    }
    // A failed open is stored as null too, so that language is not tried again and BreakLines gets
    // no opportunities from it.
    it = cache.emplace(language, Iterator(bi, &ubrk_close)).first;
  }
  return it->second.get();
}

// The offsets are half-open and count from the start of the whole text, but levels[0] belongs to
// the character at start. The text is held by reference and must not change during layout.
struct Paragraph {
  const std::u32string& text;
  int start, end;
  std::vector<FriBidiLevel> levels;  // per code point of the paragraph
  bool rightToLeft = false;
};

// A half-open range of the whole text. An odd bidi level means right-to-left.
struct TextRun {
  int start, end;
  const FontAsset* font;
  hb_script_t script;
  int level;
};

class Layouter {
 public:
  Layouter(const TextSettings& s, GlyphAtlas* atlas, TextLayoutResult& out)
      : _s(s), _atlas(atlas), _out(out), _unicode(hb_unicode_funcs_get_default()) {
    // The order is the search order of FontFor: main font first, then the fallbacks as listed.
    // Generate has already refused a null main font.
    _fonts.push_back(s.font.get());
    for (const auto& f : s.font->fallbackFontTable)
      if (f) _fonts.push_back(f.get());
    _language = s.language.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(s.language.c_str(), -1);
    const FontAsset& main = *s.font;
    _scale = s.fontSize / static_cast<float>(main.unitsPerEm());
    _ascent = main.ascender() * _scale;
    // The descender is subtracted, so it counts as negative below the baseline. With 1000 units
    // per em, ascender 800, descender -200, no gap and size 36, the height is 1000 * 0.036 = 36,
    // times lineSpacing.
    _lineHeight = (main.ascender() - main.descender() + main.lineGap()) * _scale * s.lineSpacing;
  }

  void Lay() {
    const std::u32string& text = _out.text;
    int start = 0;
    const int n = static_cast<int>(text.size());
    // Running to i == n closes the last paragraph without a newline. Empty text therefore gives
    // one empty line, and "a\n" gives two lines.
    for (int i = 0; i <= n; ++i) {
      if (i < n && text[i] != U'\n') continue;
      int end = i;
      if (end > start && text[end - 1] == U'\r') --end;
      LayParagraph(start, end);
      start = i + 1;
    }
    float width = 0;
    for (const auto& line : _out.lines) width = std::max(width, line.width);
    const float height = _out.lines.empty() ? 0 : _lineHeight * static_cast<float>(_out.lines.size());
    Align(width);
    _out.size = Vector2(_s.maxWidth > 0 ? std::max(width, _s.maxWidth) : width, height);
  }

 private:
  void LayParagraph(int start, int end) {
    Paragraph p{_out.text, start, end, {}, false};
    Bidi(p);
    // A blank line has nothing to shape but still needs a TextLine, so that it takes up height.
    if (start == end) {
      AddLine(p, start, start);
      return;
    }
    std::vector<float> advances;
    // The kept spans use offsets from their own paragraph's start, so they must go before another
    // paragraph is measured.
    _paragraphShaping.clear();
    // Without wrapping the advances stay empty, which tells BreakLines to return the paragraph as
    // one line.
    if (_s.maxWidth > 0) advances = Measure(p);
    for (const auto& [ls, le] : BreakLines(p, advances)) AddLine(p, ls, le);
  }

  void Bidi(Paragraph& p) {
    const int len = p.end - p.start;
    p.levels.assign(static_cast<std::size_t>(len), 0);
    // The neutral value lets FriBidi take the direction from the text itself; the other two force
    // it.
    FriBidiParType base = _s.direction == TextDirection::RightToLeft  ? FRIBIDI_PAR_RTL
                          : _s.direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                       : FRIBIDI_PAR_ON;
    if (len > 0) {
      const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data() + p.start);
      std::vector<FriBidiCharType> types(static_cast<std::size_t>(len));
      std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(len));
      fribidi_get_bidi_types(chars, len, types.data());
      fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
      // Zero means failure. All levels then go back to 0, so the runs are laid left to right.
      if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, p.levels.data()))
        std::fill(p.levels.begin(), p.levels.end(), 0);
    }
    // FriBidi has replaced base with the direction it resolved. For an empty paragraph it is still
    // the requested one, and Auto counts as left-to-right.
    p.rightToLeft = FRIBIDI_IS_RTL(base);
  }

  // Staying with the current font keeps runs long: a space after text in a fallback font stays in
  // that font if it has one, even when the main font does too. A character no font has also stays
  // put rather than starting a run.
  const FontAsset* FontFor(char32_t c, const FontAsset* current) const {
    if (current && current->HasCharacter(c)) return current;
    for (const FontAsset* f : _fonts)
      if (f->HasCharacter(c)) return f;
    return current ? current : _fonts.front();
  }

  std::vector<TextRun> Itemize(const Paragraph& p, int start, int end) const {
    std::vector<TextRun> runs;
    hb_script_t lastScript = HB_SCRIPT_COMMON;
    for (int i = start; i < end; ++i) {
      const char32_t c = p.text[static_cast<std::size_t>(i)];
      hb_script_t script = hb_unicode_script(_unicode, c);
      const bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
      // Spaces, punctuation and combining marks join the script before them, so they do not split
      // a word or phrase into extra runs.
      if (neutral) script = lastScript;
      if (script == HB_SCRIPT_COMMON) {
        // Leading neutrals take the script of what follows them.
        for (int j = i + 1; j < end; ++j) {
          hb_script_t next = hb_unicode_script(_unicode, p.text[static_cast<std::size_t>(j)]);
          if (next != HB_SCRIPT_COMMON && next != HB_SCRIPT_INHERITED && next != HB_SCRIPT_UNKNOWN) {
            script = next;
            break;
          }
        }
      }
      lastScript = script;
      const int level = p.levels[static_cast<std::size_t>(i - p.start)];
      TextRun* cur = runs.empty() ? nullptr : &runs.back();
      // A real change of script drops the current font, so the search restarts at the main font.
      // Otherwise text after a fallback passage could remain in the fallback.
      const FontAsset* font = FontFor(c, cur && (neutral || cur->script == script) ? cur->font : nullptr);
      if (cur && cur->level == level && cur->script == script && cur->font == font) {
        cur->end = i + 1;
      } else {
        runs.push_back({i, i + 1, font, script, level});
      }
    }
    return runs;
  }

  // The returned buffer belongs to the Layouter and is overwritten by the next call, so callers
  // must use or copy the glyphs first.
  hb_buffer_t* Shape(const Paragraph& p, const TextRun& run) {
    if (!_buffer) _buffer = hb_buffer_create();
    hb_buffer_clear_contents(_buffer);
    // HarfBuzz gets the whole paragraph with the run as a window on it. Letters at the run's edges
    // can then join with their neighbours, and clusters come back as paragraph offsets.
    hb_buffer_add_utf32(_buffer, reinterpret_cast<const std::uint32_t*>(p.text.data() + p.start), p.end - p.start,
                        static_cast<unsigned>(run.start - p.start), run.end - run.start);
    hb_buffer_set_direction(_buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(_buffer, run.script);
    if (_language != HB_LANGUAGE_INVALID) hb_buffer_set_language(_buffer, _language);
    // Fills in only what is still unset, such as the language when the settings name none.
    hb_buffer_guess_segment_properties(_buffer);
    hb_shape(run.font->HbFont(), _buffer, nullptr, 0);
    return _buffer;
  }

  float RasterScale() const { return std::isfinite(_s.rasterScale) && _s.rasterScale > 0 ? _s.rasterScale : 1.0f; }
  // Taken per font, because a fallback may have a different number of units per em than the main
  // font.
  float FontScale(const FontAsset* font) const { return _s.fontSize / static_cast<float>(font->unitsPerEm()); }

  // Advance of every code point of the paragraph, from shaping it whole.
  std::vector<float> Measure(const Paragraph& p) {
    std::vector<float> advances(static_cast<std::size_t>(p.end - p.start), 0.0f);
    for (const auto& run : Itemize(p, p.start, p.end)) {
      hb_buffer_t* buf = Shape(p, run);
      unsigned count = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
      const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
      const float scale = FontScale(run.font);
      // Glyphs of one cluster add up on its first character. If "fi" becomes a ligature in one
      // cluster, f holds the full advance and i holds 0.
      for (unsigned g = 0; g < count; ++g) advances[info[g].cluster] += pos[g].x_advance * scale;
      // Copied, because the next Shape call reuses the buffer.
      _paragraphShaping.push_back({run, std::vector<hb_glyph_info_t>(info, info + count),
                                   std::vector<hb_glyph_position_t>(pos, pos + count)});
    }
    return advances;
  }

  std::vector<std::pair<int, int>> BreakLines(const Paragraph& p, const std::vector<float>& advances) {
    std::vector<std::pair<int, int>> lines;
    if (advances.empty()) {
      lines.emplace_back(p.start, p.end);
      return lines;
    }
    // Break opportunities from ICU, as code-point offsets into the paragraph.
    std::vector<UChar> u16;
    // Maps each UTF-16 offset to a code-point offset, since ICU counts in UTF-16 units and the
    // advances are per code point.
    std::vector<int> toCodePoint;
    for (int i = p.start; i < p.end; ++i) {
      char32_t c = p.text[static_cast<std::size_t>(i)];
      if (c >= 0x10000) {
        c -= 0x10000;
        // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00. Both units map to
        // the same code point.
        u16.push_back(static_cast<UChar>(0xD800 + (c >> 10)));
        u16.push_back(static_cast<UChar>(0xDC00 + (c & 0x3FF)));
        toCodePoint.push_back(i - p.start);
      } else {
        u16.push_back(static_cast<UChar>(c));
      }
      toCodePoint.push_back(i - p.start);
    }
    // ICU also reports the end of the text as a boundary, so that offset needs an entry.
    toCodePoint.push_back(p.end - p.start);
    std::vector<int> breaks;
    if (UBreakIterator* bi = LineBreaker(_s.language)) {
      UErrorCode status = U_ZERO_ERROR;
      ubrk_setText(bi, u16.data(), static_cast<int32_t>(u16.size()), &status);
      if (U_SUCCESS(status)) {
        for (int32_t b = ubrk_following(bi, 0); b != UBRK_DONE; b = ubrk_next(bi))
          breaks.push_back(toCodePoint[static_cast<std::size_t>(b)]);
      }
      // The iterator is cached and outlives u16, so it must not keep pointing at it.
      ubrk_setText(bi, nullptr, 0, &status);
    }
    // The loop below relies on the last opportunity being the paragraph's end. If ICU gave none,
    // it is the only one and the paragraph stays on one line.
    if (breaks.empty() || breaks.back() != p.end - p.start) breaks.push_back(p.end - p.start);

    auto width = [&](int from, int to) {
      while (to > from && IsSpace(p.text[static_cast<std::size_t>(p.start + to - 1)])) --to;
      float w = 0;
      for (int i = from; i < to; ++i) w += advances[static_cast<std::size_t>(i)];
      return w;
    };
    // Greedy filling: lastFit is the furthest break that fits. With maxWidth 100 and trimmed
    // widths of 40, 90 and 140 at breaks 4, 8 and 11, the first line is [0, 8) and break 11 is
    // measured again from 8.
    int lineStart = 0, lastFit = -1;
    for (std::size_t k = 0; k < breaks.size(); ++k) {
      const int b = breaks[k];
      // The first opportunity on a line is taken even when too wide. A long word then overflows
      // instead of producing empty lines without end.
      if (width(lineStart, b) <= _s.maxWidth || lastFit < 0) {
        lastFit = b;
        continue;
      }
      lines.emplace_back(p.start + lineStart, p.start + lastFit);
      lineStart = lastFit;
      lastFit = -1;
      --k;  // measure this opportunity again on the new line
    }
    // The loop emits a line only when a later break overflows, so the last one is still open here.
    if (lineStart < p.end - p.start || lines.empty()) lines.emplace_back(p.start + lineStart, p.end);
    return lines;
  }

  // A line's run cut from the paragraph's shaping, when HarfBuzz marks both cuts safe to
  // break; otherwise the run is shaped on its own.
  bool ReuseParagraphShaping(const Paragraph& p, const TextRun& run) {
    for (const auto& span : _paragraphShaping) {
      if (span.run.start > run.start || span.run.end < run.end) continue;
      // Itemising a line alone can choose another script or font than the whole paragraph did, for
      // instance when the line starts with neutrals. The kept glyphs would then be wrong.
      if (span.run.font != run.font || span.run.level != run.level || span.run.script != run.script) return false;
      const unsigned from = static_cast<unsigned>(run.start - p.start), to = static_cast<unsigned>(run.end - p.start);
      const bool cutStart = run.start != span.run.start, cutEnd = run.end != span.run.end;
      // A cut must fall on the start of a cluster. One inside a ligature is not found, and the run
      // is shaped afresh.
      bool startFound = !cutStart, endFound = !cutEnd;
      _reusedInfo.clear();
      _reusedPos.clear();
      for (std::size_t g = 0; g < span.info.size(); ++g) {
        const unsigned c = span.info[g].cluster;
        const bool unsafe = (hb_glyph_info_get_glyph_flags(&span.info[g]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0;
        if ((cutStart && c == from) || (cutEnd && c == to)) {
          if (unsafe) return false;
          (c == from ? startFound : endFound) = true;
        }
        // Filtering keeps HarfBuzz's glyph order, so it works for right-to-left runs too, where
        // clusters descend.
        if (c >= from && c < to) {
          _reusedInfo.push_back(span.info[g]);
          _reusedPos.push_back(span.pos[g]);
        }
      }
      return startFound && endFound;
    }
    return false;
  }

  void AddLine(const Paragraph& p, int start, int end) {
    while (end > start && IsSpace(p.text[static_cast<std::size_t>(end - 1)])) --end;
    const int lineIndex = static_cast<int>(_out.lines.size());
    // y points up from the box top: with ascent 28.8 and line height 36 the baselines are -28.8,
    // -64.8 and so on.
    TextLine line{start, end, 0, -_ascent - _lineHeight * static_cast<float>(lineIndex), p.rightToLeft};
    std::vector<TextRun> runs = Itemize(p, start, end);
    // Visual order: reverse runs at each level from the highest down to the lowest odd one.
    int maxLevel = 0, minOdd = 255;
    for (const auto& r : runs) {
      maxLevel = std::max(maxLevel, r.level);
      if (r.level & 1) minOdd = std::min(minOdd, r.level);
    }
    // Runs A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 turns B C D into D C B,
    // giving A D C B. Without an odd level minOdd stays 255 and nothing moves. Glyphs inside a run
    // already come in visual order from HarfBuzz.
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
      for (std::size_t i = 0; i < runs.size();) {
        if (runs[i].level < level) {
          ++i;
          continue;
        }
        std::size_t j = i;
        while (j < runs.size() && runs[j].level >= level) ++j;
        std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    }
    float x = 0;
    for (const auto& run : runs) {
      unsigned count = 0;
      const hb_glyph_info_t* info = nullptr;
      const hb_glyph_position_t* pos = nullptr;
      if (ReuseParagraphShaping(p, run)) {
        count = static_cast<unsigned>(_reusedInfo.size());
        info = _reusedInfo.data();
        pos = _reusedPos.data();
      } else {
        hb_buffer_t* buf = Shape(p, run);
        info = hb_buffer_get_glyph_infos(buf, &count);
        pos = hb_buffer_get_glyph_positions(buf, &count);
      }
      const float scale = FontScale(run.font);
      ShapedRun shaped{run.font, (run.level & 1) != 0, static_cast<std::uint32_t>(run.script), run.start, run.end,
                       static_cast<int>(_out.glyphs.size()), static_cast<int>(count), lineIndex};
      for (unsigned g = 0; g < count; ++g) {
        LaidGlyph glyph;
        glyph.font = run.font;
        glyph.glyphIndex = info[g].codepoint;
        glyph.cluster = static_cast<int>(info[g].cluster) + p.start;
        // The offset moves this glyph alone; the pen x advances without it.
        glyph.x = x + pos[g].x_offset * scale;
        glyph.y = line.baseline + pos[g].y_offset * scale;
        glyph.advance = pos[g].x_advance * scale;
        glyph.line = lineIndex;
        _out.glyphs.push_back(glyph);
        x += glyph.advance;
      }
      _out.runs.push_back(shaped);
    }
    line.width = x;
    _out.lines.push_back(line);
  }

  void Align(float boxWidth) {
    if (_s.maxWidth > 0) boxWidth = std::max(boxWidth, _s.maxWidth);
    std::vector<float> shifts;
    shifts.reserve(_out.lines.size());
    for (const TextLine& line : _out.lines) {
      TextAlignment a = _s.alignment;
      if (a == TextAlignment::Start) a = line.rightToLeft ? TextAlignment::Right : TextAlignment::Left;
      if (a == TextAlignment::End) a = line.rightToLeft ? TextAlignment::Left : TextAlignment::Right;
      // The box is at least as wide as the widest line. In a box of 200, a line of 150 shifts by
      // 50 for Right and 25 for Center.
      shifts.push_back(a == TextAlignment::Right    ? boxWidth - line.width
                       : a == TextAlignment::Center ? (boxWidth - line.width) * 0.5f
                                                    : 0.0f);
    }
    for (auto& g : _out.glyphs) g.x += shifts[static_cast<std::size_t>(g.line)];
    if (!_atlas) return;
    const float k = RasterScale();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_s.fontSize * k)));
    const float inv = 1.0f / static_cast<float>(_atlas->pageSize());
    for (const auto& g : _out.glyphs) {
      const GlyphAtlas::Glyph& a = _atlas->Get(*g.font, g.glyphIndex, pixelSize);
      // Blank glyphs get no quad but stay in the glyph list with their advance.
      if (a.page < 0) continue;
      GlyphQuad q;
      // Snap the pen to whole display pixels so bitmaps are drawn one texel per pixel.
      const float px = std::round(g.x * k), py = std::round(g.y * k);
      // Bearings and bitmap sizes are display pixels, so they are added before dividing by k. At k
      // = 2 a pen at 10.3 goes to 20.6, snaps to 21 and returns as 10.5.
      q.min = Vector2(px + a.bearingX, py + a.bearingY - a.height) / k;
      q.max = Vector2(px + a.bearingX + a.width, py + a.bearingY) / k;
      // Page rows count down while v counts up, hence the flip. On a 1024 page, a bitmap at y 0
      // with height 32 spans v 0.96875 to 1.
      q.uvMin = Vector2(a.x * inv, 1.0f - (a.y + a.height) * inv);
      q.uvMax = Vector2((a.x + a.width) * inv, 1.0f - a.y * inv);
      q.page = a.page;
      q.color = _s.color;
      _out.quads.push_back(q);
    }
  }

 public:
  ~Layouter() {
    if (_buffer) hb_buffer_destroy(_buffer);
  }

 private:
  const TextSettings& _s;
  GlyphAtlas* _atlas;
  TextLayoutResult& _out;
  hb_unicode_funcs_t* _unicode;
  std::vector<const FontAsset*> _fonts;
  hb_language_t _language;
  hb_buffer_t* _buffer = nullptr;
  struct ShapedSpan {
    TextRun run;
    std::vector<hb_glyph_info_t> info;
    std::vector<hb_glyph_position_t> pos;
  };
  // Filled by Measure and read by ReuseParagraphShaping; it stays empty when text is not wrapped.
  std::vector<ShapedSpan> _paragraphShaping;
  std::vector<hb_glyph_info_t> _reusedInfo;
  std::vector<hb_glyph_position_t> _reusedPos;
  float _scale = 1, _ascent = 0, _lineHeight = 0;
};

}  // namespace

std::u32string TextGenerator::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a stray continuation byte or a lead that UTF-8 does
    // not use.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (b & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. It rejects overlong forms: C0 80
    // decodes to 0, below 0x80.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte only, so a good character after a broken sequence survives: E2 82 41 gives
      // U+FFFD, U+FFFD, A.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

TextLayoutResult TextGenerator::Generate(std::string_view utf8, const TextSettings& settings, GlyphAtlas* atlas) {
  TextLayoutResult result;
  // Written as !(size > 0) so that NaN is refused too. The result is then wholly empty, its text
  // included.
  if (!settings.font || !(settings.fontSize > 0) || !std::isfinite(settings.fontSize)) return result;
  result.text = DecodeUtf8(utf8);
  Layouter(settings, atlas, result).Lay();
  return result;
}

}  // namespace engine
