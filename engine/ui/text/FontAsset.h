#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// One font face loaded from a file, with the ordered fallback list the text layout consults
// for characters this face lacks. Shaping and rasterising stay inside engine/ui.
class FontAsset {
 public:
  ~FontAsset();
  FontAsset(const FontAsset&) = delete;
  FontAsset& operator=(const FontAsset&) = delete;

  // None (logged) when the file is missing or not a font.
  static std::shared_ptr<FontAsset> LoadFromFile(const std::string& path, int faceIndex, std::string name);

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  int faceIndex() const { return _faceIndex; }
  // Unique for the process, never reused (caches key glyphs by it, not by address).
  std::uint64_t id() const { return _id; }

  bool HasCharacter(char32_t codepoint) const;
  std::uint32_t GlyphIndex(char32_t codepoint) const;  // 0 when missing
  int unitsPerEm() const { return _unitsPerEm; }
  // In font units; scale by pixelSize / unitsPerEm.
  int ascender() const { return _ascender; }
  int descender() const { return _descender; }  // negative below the baseline
  int lineGap() const { return _lineGap; }

  // Fonts tried in order when this one lacks a character.
  std::vector<std::shared_ptr<FontAsset>> fallbackFontTable;

  // Internal to the text engine.
  hb_font_t* HbFont() const { return _hbFont; }
  FT_FaceRec_* FtFace() const { return _ftFace; }

 private:
  FontAsset() = default;
  std::string _name;
  std::string _path;
  int _faceIndex = 0;
  std::uint64_t _id = 0;
  int _unitsPerEm = 1000;
  int _ascender = 800;
  int _descender = -200;
  int _lineGap = 0;
  FT_FaceRec_* _ftFace = nullptr;
  hb_font_t* _hbFont = nullptr;
};

}  // namespace engine
