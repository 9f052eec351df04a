/*
 * Builds the vertex meshes of plain graphics, images and texts. Setters raise dirty flags instead
 * of building; mesh() then calls Rebuild if the vertex flag is set or the rect differs from the
 * last build. Rebuild clears the helper, lets the virtual OnPopulateMesh add vertices in the
 * rect's local coordinates, and fills the stored mesh. An image yields one quad or a radial fan, a
 * text one quad for each quad of its layout, with glyphs in an atlas shared by all texts.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {
namespace {

Color32 ToColor32(Color c) {
  // Clamped before the narrowing cast, which would otherwise wrap; 0.5 becomes 127.5 and rounds to
  // 128.
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return Color32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Corners go bottom-left, top-left, top-right, bottom-right, and the two triangles share the
// diagonal between the first and third. The page number travels in the third texture coordinate.
void AddQuad(VertexHelper& vh, Rect r, Color32 color, Vector2 uvMin, Vector2 uvMax, float page = 0) {
  const int start = vh.currentVertCount();
  vh.AddVert(Vector3(r.x, r.y, 0), color, Vector4(uvMin.x, uvMin.y, page, 0));
  vh.AddVert(Vector3(r.x, r.y + r.height, 0), color, Vector4(uvMin.x, uvMax.y, page, 0));
  vh.AddVert(Vector3(r.x + r.width, r.y + r.height, 0), color, Vector4(uvMax.x, uvMax.y, page, 0));
  vh.AddVert(Vector3(r.x + r.width, r.y, 0), color, Vector4(uvMax.x, uvMin.y, page, 0));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

// A fan from the rect's centre to its edge, `amount` of a turn from the origin's side; the
// texture is mapped as for the whole rect, so the ring's picture is cut, not squeezed.
void AddRadialFill(VertexHelper& vh, Rect r, Color32 color, Vector2 uvMin, Vector2 uvMax, float amount, int origin,
                   bool clockwise) {
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // An empty rect has no edge to reach, and the texture mapping below divides by its width and
  // height.
  if (!(hw > 0) || !(hh > 0)) return;
  constexpr float StepDegrees = 360.0f / 64;  // fine enough that a ring's arc reads round
  const float sweep = amount * 360;
  // Directions in degrees clockwise from up: bottom, right, top, left.
  static constexpr float OriginDegrees[] = {180, 90, 0, 270};
  // The double modulo brings any origin into 0 to 3, negative ones too: -1 becomes 3, the left
  // side.
  const float start = OriginDegrees[((origin % 4) + 4) % 4];
  // Angle from straight up to the top-right corner: 45 degrees for a square, smaller for a tall
  // rect. The other three corners follow by symmetry.
  const float corner = std::atan2(hw, hh) * 57.29578f;
  std::vector<float> steps;
  for (float phi = 0; phi < sweep; phi += StepDegrees) steps.push_back(phi);
  // Corners inside the sweep get a vertex of their own; without it a triangle would cut straight
  // across the rect's corner.
  for (float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
    // Adding 720 keeps the fmod argument positive. Clockwise from 180, the corner at 45 gives 585,
    // so it lies 225 degrees into the sweep.
    float phi = std::fmod((clockwise ? a - start : start - a) + 720, 360.0f);
    if (phi > 0 && phi < sweep) steps.push_back(phi);
  }
  // The exact end is added because regular steps rarely hit it: a 0.3 fill sweeps 108 degrees, but
  // the last regular step is at 106.875.
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  const Vector2 centre(r.x + hw, r.y + hh);
  auto vertex = [&](Vector2 p) {
    const float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
    vh.AddVert(Vector3(p.x, p.y, 0), color,
               Vector4(uvMin.x + u * (uvMax.x - uvMin.x), uvMin.y + v * (uvMax.y - uvMin.y), 0, 0));
  };
  const int hub = vh.currentVertCount();
  vertex(centre);
  for (float phi : steps) {
    const float a = (start + (clockwise ? phi : -phi)) / 57.29578f;
    const Vector2 d(std::sin(a), std::cos(a));
    // Distance along the ray to the vertical and horizontal sides; the nearer one is where it
    // leaves the rect. A component near zero gives infinity, so the other side wins.
    const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : INFINITY;
    const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : INFINITY;
    vertex(centre + d * std::min(tx, ty));
  }
  // The rim holds one vertex for each step, from hub + 1 to hub + steps.size(), so there is one
  // triangle fewer than there are steps.
  for (int i = 1; i + 1 < static_cast<int>(steps.size()) + 1; ++i) vh.AddTriangle(hub, hub + i, hub + i + 1);
}

}  // namespace

void Graphic::SetColor(Color c) {
  _color = c;
  // The colour is stored in the vertices, so changing it needs a mesh rebuild.
  _dirty = true;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

const UIMesh& Graphic::mesh() {
  RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect();
  // Comparing rects catches moves of anchors or layout that never touch this graphic's flag.
  if (_dirty || !(r == _builtRect)) Rebuild();
  return _mesh;
}

void Graphic::Rebuild() {
  RectTransform* rt = rectTransform();
  // Stored before OnPopulateMesh, because the default version draws from it.
  _builtRect = rt ? rt->rect() : Rect();
  _helper.Clear();
  OnPopulateMesh(_helper);
  _helper.FillMesh(_mesh);
  _dirty = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  AddQuad(vh, _builtRect, ToColor32(_color), Vector2(0, 0), Vector2(1, 1));
}

// Image

void Image::SetSprite(std::string sprite) {
  _sprite = std::move(sprite);
  // Dropping the asset makes mainTexture() return null, so the image no longer draws the old
  // picture.
  _spriteAsset.reset();
  SetVerticesDirty();
}
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  // The name has to be read before the next line moves the pointer away.
  _sprite = sprite && sprite->texture ? sprite->texture->name() : std::string();
  _spriteAsset = std::move(sprite);
  SetVerticesDirty();
  SetMaterialDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const { return _spriteAsset ? _spriteAsset->texture : nullptr; }

void Image::SetType(Type type) {
  _type = type;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  _fillMethod = method;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // A non-finite amount becomes 0, which draws nothing when the type is Filled.
  _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  Vector2 uvMin(0, 0), uvMax(1, 1);
  // The sprite's rectangle of its texture, in texture coordinates.
  const Texture* texture = _spriteAsset ? _spriteAsset->texture.get() : nullptr;
  // Without a texture of non-zero size the coordinates stay 0 to 1, which also avoids dividing by
  // zero.
  if (texture && texture->width() > 0 && texture->height() > 0) {
    const Rect& s = _spriteAsset->rect;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // A sprite at x 64, 32 wide, in a 256-pixel texture runs from 0.25 to 0.375.
    uvMin = Vector2(s.x / w, s.y / h);
    uvMax = Vector2((s.x + s.width) / w, (s.y + s.height) / h);
  }
  const Vector2 spriteMin = uvMin, spriteSize = uvMax - uvMin;
  if (_type == Type::Filled) {
    if (_fillAmount <= 0) return;
    if (_fillMethod == FillMethod::Radial360 && _fillAmount < 1) {
      AddRadialFill(vh, r, ToColor32(color()), uvMin, uvMax, _fillAmount, fillOrigin, fillClockwise);
      return;
    }
    // A full turn covers the whole rect, so one quad replaces the fan.
    if (_fillMethod == FillMethod::Radial360) {
      AddQuad(vh, r, ToColor32(color()), uvMin, uvMax);
      return;
    }
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float full = axis == 0 ? r.width : r.height;
    const float kept = full * _fillAmount;
    // Rect and texture range are cut by the same share, so the picture is cropped, not squeezed.
    // For width 200 and amount 0.25 from the right, 50 units are kept, x moves by 150, and the
    // texture starts three quarters into the sprite.
    if (fillOrigin == 1) {  // filled from the far edge
      if (axis == 0) r.x += full - kept; else r.y += full - kept;
      uvMin[axis] = spriteMin[axis] + (1 - _fillAmount) * spriteSize[axis];
    } else {
      uvMax[axis] = spriteMin[axis] + _fillAmount * spriteSize[axis];
    }
    if (axis == 0) r.width = kept; else r.height = kept;
  }
  AddQuad(vh, r, ToColor32(color()), uvMin, uvMax);
}

// Text

GlyphAtlas& Text::Atlas() {
  static GlyphAtlas atlas(1024);
  return atlas;
}

void Text::SetText(std::string text) {
  _text = std::move(text);
  SetVerticesDirty();
}
void Text::SetFont(std::shared_ptr<FontAsset> font) {
  _font = std::move(font);
  SetVerticesDirty();
}
void Text::SetFontSize(float size) {
  // An unusable size is ignored and the previous one stays.
  if (!std::isfinite(size) || size <= 0) return;
  _fontSize = size;
  SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor anchor) {
  _alignment = anchor;
  SetVerticesDirty();
}
void Text::SetWrap(bool wrap) {
  _wrap = wrap;
  SetVerticesDirty();
}

namespace {
TextSettings SettingsFor(const Text& t, std::shared_ptr<FontAsset> font, float width) {
  TextSettings s;
  s.font = std::move(font);
  s.fontSize = t.fontSize();
  s.color = t.color();
  s.maxWidth = t.wrap() ? width : 0;
  s.language = t.language;
  s.direction = t.direction;
  // The anchors are listed in rows of three, so the remainder is the column and the quotient the
  // row: MiddleRight is 5, column 2 and row 1.
  const int column = static_cast<int>(t.alignment()) % 3;
  s.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
  return s;
}
}  // namespace

float Text::preferredWidth() {
  auto font = _font ? _font : FontLibrary::MainFont();
  if (!font) return 0;
  // Measured with a width of 0, so this is the unwrapped width even when wrapping is on.
  return TextGenerator::Generate(_text, SettingsFor(*this, font, 0)).size.x;
}

float Text::preferredHeight() {
  auto font = _font ? _font : FontLibrary::MainFont();
  RectTransform* rt = rectTransform();
  if (!font) return 0;
  return TextGenerator::Generate(_text, SettingsFor(*this, font, rt ? rt->rect().width : 0)).size.y;
}

float Text::RasterScale() const {
  // Nested canvases draw at their root's scale.
  Canvas* root = canvas();
  // Each search resumes at the parent of the canvas just found; starting on its own object would
  // find it again.
  while (root && !root->isRootCanvas()) {
    GameObject* parent = root->gameObject()->Parent();
    root = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  }
  return root ? root->scaleFactor() : 1.0f;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  // The main font is stored on first use. If there is none yet, the next rebuild tries again.
  if (!_font) _font = FontLibrary::MainFont();
  RectTransform* rt = rectTransform();
  if (!_font || !rt || _text.empty()) return;
  const Rect r = rt->rect();
  TextSettings s = SettingsFor(*this, _font, r.width);
  if (s.maxWidth <= 0) s.maxWidth = 0;
  s.rasterScale = RasterScale();
  const TextLayoutResult layout = TextGenerator::Generate(_text, s, &Atlas());
  // The layout's box hangs from its top-left corner; place it in the rect by the alignment,
  // on whole display pixels from the pivot (the draw puts the pivot on a whole pixel).
  const float boxWidth = s.maxWidth > 0 ? s.maxWidth : layout.size.x;
  const int row = static_cast<int>(_alignment) / 3, column = static_cast<int>(_alignment) % 3;
  const float k = s.rasterScale;
  // Rounds in display pixels, then converts back: at scale 2, 10.3 becomes 20.6, then 21, then
  // 10.5.
  auto snap = [k](float v) { return std::round(v * k) / k; };
  // Wrapped text has a box as wide as the rect, so it starts at the left edge and the layout
  // aligns lines inside it. Unwrapped text has a box as wide as its content, which is shifted here
  // by the column.
  const float left = snap(s.maxWidth > 0 ? r.x : (column == 0 ? r.x : column == 1 ? r.x + (r.width - boxWidth) / 2 : r.x + r.width - boxWidth));
  // The box grows downward from this value. For a rect from -50 to 50 and text 20 high, the middle
  // row gives 10, so the text spans 10 to -10.
  const float top = snap(row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + layout.size.y) / 2 : r.y + layout.size.y);
  const Color32 c = ToColor32(color());
  for (const auto& q : layout.quads) {
    const Rect quad(left + q.min.x, top + q.min.y, q.max.x - q.min.x, q.max.y - q.min.y);
    AddQuad(vh, quad, c, q.uvMin, q.uvMax, static_cast<float>(q.page));
  }
}

}  // namespace engine
