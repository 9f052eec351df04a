/*
 * Turns a string into a mesh of textured glyph quads and hands it to the object's MeshFilter and
 * MeshRenderer. Setters only mark the text dirty, and LateUpdate calls Rebuild, so several changes
 * before it cost one rebuild. Rebuild lays the text out through the shared glyph atlas, groups
 * quads by atlas page and gives each page its own submesh and material.
 */
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {

// Transparent, after the opaque scene; depth-tested so chart geometry in front hides it.
static constexpr const char* kWorldTextShader = "Talvik/WorldText";
static constexpr int kTransparentQueue = 3000;

// Rebuild gives up when either component is absent, so they are added here if the object has none;
// existing ones are kept.
void TextMesh::Awake() {
  if (!gameObject()->GetComponent<MeshFilter>()) gameObject()->AddComponent<MeshFilter>();
  if (!gameObject()->GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
}

void TextMesh::SetText(std::string text) {
  // Unlike the colour and font setters, this one compares first, so assigning the same string
  // every frame does not rebuild the mesh.
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void TextMesh::SetColor(Color color) {
  _color = color;
  _dirty = true;
}

void TextMesh::SetFont(std::shared_ptr<FontAsset> font) {
  _font = std::move(font);
  _dirty = true;
}

void TextMesh::SetCharacterSize(float size) {
  // A zero, negative or non-finite size is ignored and the previous one stays in force.
  if (!std::isfinite(size) || size <= 0) return;
  characterSize = size;
  _dirty = true;
}

void TextMesh::LateUpdate() { Rebuild(); }

void TextMesh::Rebuild() {
  if (!_dirty) return;
  _dirty = false;
  if (!_font) _font = FontLibrary::MainFont();
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  auto* renderer = gameObject()->GetComponent<MeshRenderer>();
  if (!filter || !renderer) return;
  if (!_mesh) {
    _mesh = std::make_shared<Mesh>();
    _mesh->SetName(gameObject()->name() + " Text");
  }
  _mesh->Clear();
  // With nothing to draw, the cleared mesh and an empty material list are still assigned, so the
  // previous text does not stay visible.
  if (!_font || _text.empty()) {
    filter->SetSharedMesh(_mesh);
    renderer->SetSharedMaterials({});
    return;
  }
  TextSettings settings;
  settings.font = _font;
  // Layout always runs at kPixelsPerEm, and characterSize only enters through the scale below, so
  // resizing does not ask for glyphs at another font size.
  settings.fontSize = kPixelsPerEm;
  settings.color = _color;
  // The anchor is read as a cell of a 3 by 3 grid, row by row: value 5 gives column 2, row 1, the
  // middle of the right side.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  settings.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
  const TextLayoutResult layout = TextGenerator::Generate(_text, settings, &Text::Atlas());
  // The layout hangs from its top-left corner, y up; move the anchor point to the origin.
  const float scale = characterSize / kPixelsPerEm;
  // For a layout 80 wide and 20 high, column 1 shifts by -40 and row 2 shifts up by 20, which
  // brings the bottom edge to y 0.
  const float dx = column == 0 ? 0 : column == 1 ? -layout.size.x / 2 : -layout.size.x;
  const float dy = row == 0 ? 0 : row == 1 ? layout.size.y / 2 : layout.size.y;

  // Pages are kept in order of first use, and the index here is also the submesh and material
  // index. Quads on pages 2, 0, 2 give the list 2, 0, so page 2 becomes submesh 0.
  std::vector<int> pages;
  for (const GlyphQuad& q : layout.quads)
    if (std::find(pages.begin(), pages.end(), q.page) == pages.end()) pages.push_back(q.page);
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::vector<int>> triangles(pages.size());
  for (const GlyphQuad& q : layout.quads) {
    // Taken before the four corners are appended, so the indices below point at this quad: the
    // second quad starts at 4 and uses 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(positions.size());
    const float x0 = (q.min.x + dx) * scale, x1 = (q.max.x + dx) * scale;
    const float y0 = (q.min.y + dy) * scale, y1 = (q.max.y + dy) * scale;
    positions.insert(positions.end(), {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)});
    uvs.insert(uvs.end(), {Vector2(q.uvMin.x, q.uvMin.y), Vector2(q.uvMin.x, q.uvMax.y), Vector2(q.uvMax.x, q.uvMax.y),
                           Vector2(q.uvMax.x, q.uvMin.y)});
    colors.insert(colors.end(), 4, _color);
    auto& list = triangles[static_cast<std::size_t>(std::find(pages.begin(), pages.end(), q.page) - pages.begin())];
    list.insert(list.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  _mesh->SetVertices(std::move(positions));
  _mesh->SetUVs(0, uvs);
  _mesh->SetColors(std::move(colors));
  _mesh->SetSubMeshCount(static_cast<int>(pages.size()));
  std::vector<std::shared_ptr<Material>> materials;
  // Materials are cached by atlas page number, not by submesh, so they survive rebuilds that use
  // other pages. The resize comes after Generate, which works on the atlas, so the page count is
  // current.
  if (_materials.size() < Text::Atlas().pages().size()) _materials.resize(Text::Atlas().pages().size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    _mesh->SetTriangles(triangles[i], static_cast<int>(i));
    auto texture = UIRenderPass::GlyphPageTexture(pages[i]);
    auto& material = _materials[static_cast<std::size_t>(pages[i])];
    if (!material) {
      material = std::make_shared<Material>(kWorldTextShader);
      material->SetRenderQueue(kTransparentQueue);
    }
    material->SetTexture("_MainTex", texture);
    material->SetColor(_color);
    materials.push_back(material);
  }
  filter->SetSharedMesh(_mesh);
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace engine
