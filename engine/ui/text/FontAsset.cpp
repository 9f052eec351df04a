/*
 * Opens one font file twice, in FreeType for drawing glyphs and in HarfBuzz for character lookup,
 * and keeps both handles for the asset's life. LoadFromFile returns an asset only when both
 * opened; an earlier return drops the half-built one, and its destructor frees what it got.
 */
#include "engine/ui/text/FontAsset.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>


#include "engine/core/Log.h"

namespace engine {
namespace {

// Started once, on first use; a failed start is remembered as null, so later loads fail too.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

}  // namespace

FontAsset::~FontAsset() {
  if (_hbFont) hb_font_destroy(_hbFont);
  if (_ftFace) FT_Done_Face(_ftFace);
}

std::shared_ptr<FontAsset> FontAsset::LoadFromFile(const std::string& path, int faceIndex, std::string name) {
  FT_Library library = Library();
  if (!library) {
    Log::Error("FreeType could not start");
    return nullptr;
  }
  std::shared_ptr<FontAsset> font(new FontAsset());
  font->_name = std::move(name);
  font->_path = path;
  font->_faceIndex = faceIndex;
  static std::uint64_t nextId = 0;
  font->_id = ++nextId;
  if (faceIndex < 0 || FT_New_Face(library, path.c_str(), faceIndex, &font->_ftFace) != 0) {
    // Null keeps the destructor from closing a face that did not open.
    font->_ftFace = nullptr;
    Log::Error("Cannot load font '" + path + "' face " + std::to_string(faceIndex));
    return nullptr;
  }
  if (!FT_IS_SCALABLE(font->_ftFace)) {
    Log::Error("Font '" + path + "' is not scalable");
    return nullptr;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) {
    Log::Error("Cannot read font '" + path + "'");
    return nullptr;
  }
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // HarfBuzz counts references: the face keeps the blob, and the font keeps the face.
  hb_blob_destroy(blob);
  font->_hbFont = hb_font_create(face);
  hb_face_destroy(face);
  hb_ot_font_set_funcs(font->_hbFont);
  const FT_FaceRec_* ft = font->_ftFace;
  font->_unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
  // One HarfBuzz unit is one font unit: a 600-unit advance in a 1000-unit em is 12 pixels at size
  // 20.
  hb_font_set_scale(font->_hbFont, font->_unitsPerEm, font->_unitsPerEm);
  font->_ascender = ft->ascender;
  font->_descender = ft->descender;
  // Height 1100, ascender 800 and descender -200 leave a gap of 100.
  font->_lineGap = ft->height - (ft->ascender - ft->descender);
  if (font->_lineGap < 0) font->_lineGap = 0;
  return font;
}

std::uint32_t FontAsset::GlyphIndex(char32_t codepoint) const {
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(_hbFont, codepoint, &glyph)) return 0;
  return glyph;
}

bool FontAsset::HasCharacter(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

}  // namespace engine
