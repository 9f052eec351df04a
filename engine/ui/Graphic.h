#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {

class Canvas;
class RectTransform;
class FontAsset;
class GlyphAtlas;
class Material;
class Texture;
struct Sprite;

// Something drawn on a canvas. Its mesh is rebuilt when marked dirty (or its rect changed) at
// the next UI update or the next read; OnPopulateMesh is the custom graphic's hook.
class Graphic : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.Graphic")
  TALVIK_REGISTERED(Graphic)
 public:
  Color color() const { return _color; }
  void SetColor(Color c);
  bool raycastTarget = true;
  // Drawn with this material when set: its own values and keywords, the shader globals, and
  // "_MainTex" from the graphic's texture. None: the default UI material.
  const std::shared_ptr<Material>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material);
  // What the UI draws with: there are no masks, so the own material (none: the default).
  Material* materialForRendering() const { return _material.get(); }
  // The texture the colour multiplies; none: plain white.
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas at or above it
  void SetVerticesDirty() { _dirty = true; }
  // The render layer re-reads the material and colour when this is set; whoever draws clears it.
  void SetMaterialDirty() { materialDirty = true; }
  void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
  }
  bool materialDirty = true;
  bool verticesDirty() const { return _dirty; }
  // The current mesh, rebuilt first when needed.
  const UIMesh& mesh();
  void Rebuild();
  // Draw order inside its canvas, set by the UI update (parents before children).
  int depth = -1;

 protected:
  // The default fills the rect with one quad of the colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  void OnEnable() override { _dirty = true; }

 private:
  Color _color = Color(1, 1, 1, 1);
  std::shared_ptr<Material> _material;
  bool _dirty = true;
  Rect _builtRect;
  UIMesh _mesh;
  VertexHelper _helper;
};

// A sprite or a plain colour, optionally filled along an axis or round its centre (a progress
// ring). The sprite's part of its texture is stretched over the rect; a sprite given by name
// only is drawn plain.
class Image : public Graphic {
  TALVIK_TYPE("UnityEngine.UI.Image")
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite);
  // The picture drawn; its name becomes the texture's name.
  const std::shared_ptr<Sprite>& spriteAsset() const { return _spriteAsset; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  std::shared_ptr<Texture> mainTexture() const override;
  Type type() const { return _type; }
  void SetType(Type type);
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  // Horizontal and vertical: 0 left / bottom, 1 right / top. Radial: where the sweep starts,
  // 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string _sprite;
  std::shared_ptr<Sprite> _spriteAsset;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Plain text (no markup) shaped with the font and its fallback list, wrapped to the rect.
class Text : public Graphic {
  TALVIK_TYPE("UnityEngine.UI.Text")
 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  const std::shared_ptr<FontAsset>& font() const { return _font; }
  void SetFont(std::shared_ptr<FontAsset> font);
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor);
  bool wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  std::string language;  // BCP 47 hint for shaping and line breaks
  TextDirection direction = TextDirection::Auto;  // of each paragraph; Auto follows its first strong letter

  // Glyph bitmaps of every text, for the render layer.
  static GlyphAtlas& Atlas();
  // Size the laid-out text needs (wrapped to the rect width when wrapping).
  float preferredWidth();
  float preferredHeight();
  // Display pixels per unit of its root canvas: the size its glyphs are rasterised at.
  float RasterScale() const;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string _text;
  std::shared_ptr<FontAsset> _font;
  float _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
};

}  // namespace engine
