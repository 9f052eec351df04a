/*
 * Draws glyphs on demand and packs them into fixed-size coverage pages, keyed by font id, glyph
 * index and pixel size. Get returns a known glyph at once; otherwise it renders it, has Reserve
 * find a place, copies the pixels in and records the rectangle, so a texture can fetch only what
 * was added since its version.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/ui/text/FontAsset.h"

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
constexpr int kMaxPixelSize = 512;
}  // namespace

// added[v] is the rectangle that took the page from version v to v + 1: since 3 with 5 added joins
// entries 3 and 4.
RectInt GlyphAtlas::Page::ChangedSince(int since) const {
  RectInt changed;
  for (std::size_t v = static_cast<std::size_t>(std::max(since, 0)); v < added.size(); ++v)
    changed = RectInt::Union(changed, added[v]);
  return changed;
}

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(std::clamp(pageSize, 64, 8192)) {}

bool GlyphAtlas::Reserve(int width, int height, int& page, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > _pageSize || h > _pageSize) return false;
  if (_pages.empty()) _pages.push_back({_pageSize, _pageSize, std::vector<std::uint8_t>(_pageSize * _pageSize), 0, {}});
  // In a 64-pixel page, 20-pixel glyphs take 21 each: three end at 63, and the fourth starts a
  // shelf at y = 21.
  if (_shelfX + w > _pageSize) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  // Only the last page is filled; space left on earlier ones stays unused.
  if (_shelfY + h > _pageSize) {
    _pages.push_back({_pageSize, _pageSize, std::vector<std::uint8_t>(_pageSize * _pageSize), 0, {}});
    _shelfX = _shelfY = _shelfHeight = 0;
  }
  page = static_cast<int>(_pages.size()) - 1;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const FontAsset& font, std::uint32_t glyphIndex, int pixelSize) {
  // Clamped before the key is made, so sizes 512 and 600 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_tuple(font.id(), glyphIndex, pixelSize);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  // Entered before rendering, so a glyph that fails or has no pixels is not tried again.
  Glyph& glyph = _glyphs[key];
  FT_Face face = font.FtFace();
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return glyph;
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0) return glyph;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.bearingX = face->glyph->bitmap_left;
  glyph.bearingY = face->glyph->bitmap_top;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  int page = 0, x = 0, y = 0;
  if (!Reserve(w, h, page, x, y)) return glyph;
  Page& target = _pages[static_cast<std::size_t>(page)];
  for (int row = 0; row < h; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::copy(src, src + w, target.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * _pageSize + x);
  }
  target.added.push_back({x, y, w, h});
  // The count of rectangles, so a version works as an index in ChangedSince.
  target.version = static_cast<int>(target.added.size());
  glyph.page = page;
  glyph.x = x;
  glyph.y = y;
  glyph.width = w;
  glyph.height = h;
  return glyph;
}

}  // namespace engine
