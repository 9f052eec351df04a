#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/math/RectInt.h"

namespace engine {

class FontAsset;

// Coverage bitmaps (8-bit alpha) of rasterised glyphs, packed in shelves on fixed-size pages.
// The render layer uploads a page when its version changes: only the rectangle the glyphs
// added since the version it holds (ChangedSince).
class GlyphAtlas {
 public:
  struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row 0 at the top
    int version = 0;
    std::vector<RectInt> added;  // the bitmap that made each version (y down): added[v - 1] for v
    // The rectangle holding every bitmap added after that version (empty when none).
    RectInt ChangedSince(int since) const;
  };
  struct Glyph {
    int page = -1;  // -1: nothing to draw (blank or failed)
    int x = 0, y = 0, width = 0, height = 0;  // pixels on the page, y down
    int bearingX = 0, bearingY = 0;           // from the pen to the bitmap's top-left, y up
  };

  explicit GlyphAtlas(int pageSize = 1024);

  // Rasterises on first use; the result stays valid for the atlas's life.
  const Glyph& Get(const FontAsset& font, std::uint32_t glyphIndex, int pixelSize);

  const std::vector<Page>& pages() const { return _pages; }
  int pageSize() const { return _pageSize; }
  std::size_t glyphCount() const { return _glyphs.size(); }

 private:
  bool Reserve(int width, int height, int& page, int& x, int& y);

  int _pageSize;
  std::vector<Page> _pages;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  std::map<std::tuple<std::uint64_t, std::uint32_t, int>, Glyph> _glyphs;  // font id, glyph, size
};

}  // namespace engine
