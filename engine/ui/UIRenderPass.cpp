#include "engine/ui/UIRenderPass.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {
namespace {

struct PageTexture {
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Material> material;
  int version = -1;
};

// A graphic's meshes as last drawn, in its own space, kept while its vertices stay the same so
// the device uploads them once: moving it (or a parent) changes only the draws' matrix, and
// fading a canvas group only the alpha in its property block.
struct CachedGraphic {
  Ref<Graphic> graphic;
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  Material* material = nullptr;
  std::shared_ptr<Texture> texture;
  std::optional<Rect> clip;
  Rect bounds;  // of the vertices, in the graphic's space
  // "_CanvasAlpha", and the graphic's "_MainTex" and "_ClipRect" where it has them; the draws point at it.
  ShaderPropertySheet block;
  std::vector<DrawItem> draws;
  bool used = false;
};

struct PassState {
  EventToken token;
  std::shared_ptr<Material> plain;
  std::shared_ptr<Texture2D> white;
  std::vector<PageTexture> pages;
  std::map<const Graphic*, CachedGraphic> cache;
};
PassState& State() {
  static PassState state;
  return state;
}

Material* PlainMaterial() {
  auto& s = State();
  if (!s.plain) {
    s.white = std::make_shared<Texture2D>(1, 1);
    s.white->SetPixel(0, 0, Color(1, 1, 1, 1));
    s.white->Apply(false);
    s.plain = std::make_shared<Material>("UI/Default");
    s.plain->SetTexture("_MainTex", s.white);
  }
  return s.plain.get();
}

// Glyph pages hold coverage with row 0 at the top; the texture takes white with that alpha,
// bottom row first. Only the rectangle of the glyphs added since the last copy is copied
// (and so uploaded).
PageTexture* PageSlot(int index) {
  auto& s = State();
  const auto& pages = Text::Atlas().pages();
  if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
  if (s.pages.size() < pages.size()) s.pages.resize(pages.size());
  const GlyphAtlas::Page& page = pages[static_cast<std::size_t>(index)];
  PageTexture& slot = s.pages[static_cast<std::size_t>(index)];
  if (!slot.texture || slot.version != page.version) {
    if (!slot.texture) {
      slot.texture = std::make_shared<Texture2D>(page.width, page.height);
      slot.texture->SetName("Glyph page " + std::to_string(index));
      slot.material = std::make_shared<Material>("UI/Default");
      slot.material->SetTexture("_MainTex", slot.texture);
      // Clear white, so bilinear sampling at glyph rims blends towards white, not black.
      slot.texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(page.width) * page.height, Color32(255, 255, 255, 0)));
      slot.version = 0;  // then every glyph on the page goes in
    }
    // In texture rows (bottom first) the page's rectangle starts at height - bottom edge.
    const RectInt changed = page.ChangedSince(slot.version);
    const RectInt block{changed.x, page.height - changed.yMax(), changed.width, changed.height};
    if (!block.empty()) {
      std::vector<Color32> pixels(static_cast<std::size_t>(block.area()));
      for (int y = 0; y < block.height; ++y) {
        const std::uint8_t* row =
            &page.pixels[static_cast<std::size_t>(page.height - 1 - (block.y + y)) * static_cast<std::size_t>(page.width) +
                         static_cast<std::size_t>(block.x)];
        Color32* out = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(block.width)];
        for (int x = 0; x < block.width; ++x) out[x] = Color32(255, 255, 255, row[x]);
      }
      slot.texture->SetPixels32(block.x, block.y, block.width, block.height, pixels);
      slot.texture->Apply(false);
    }
    slot.version = page.version;
  }
  return &slot;
}

Material* PageMaterial(int index) {
  PageTexture* slot = PageSlot(index);
  return slot ? slot->material.get() : nullptr;
}

bool UnderCanvas(const Graphic& g, const Canvas& root) {
  for (Canvas* c = g.canvas(); c;) {
    if (c == &root) return true;
    GameObject* parent = c->gameObject()->Parent();
    c = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  }
  return false;
}

bool SameVertices(const std::vector<UIVertex>& a, const std::vector<UIVertex>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(UIVertex)) == 0);
}

Rect LocalBounds(const std::vector<UIVertex>& vertices) {
  float x0 = vertices.front().position.x, y0 = vertices.front().position.y, x1 = x0, y1 = y0;
  for (const UIVertex& v : vertices) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect ScreenBounds(const Rect& local, const Matrix4x4& world) {
  const Vector3 corners[4] = {world.MultiplyPoint3x4({local.x, local.y, 0}), world.MultiplyPoint3x4({local.xMax(), local.y, 0}),
                              world.MultiplyPoint3x4({local.x, local.yMax(), 0}),
                              world.MultiplyPoint3x4({local.xMax(), local.yMax(), 0})};
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector3& p : corners) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The graphic's own texture (white without one, under its own material) and its clip
// rectangle; text pages keep their own texture.
void FillBlock(ShaderPropertySheet& block, bool isText, Material* own, const std::shared_ptr<Texture>& texture,
               const std::optional<Rect>& clip) {
  block = ShaderPropertySheet();
  if (!isText && (own || texture)) {
    PlainMaterial();
    block.SetTexture(Shader::PropertyToID("_MainTex"), texture ? texture : State().white);
  }
  if (clip)
    block.SetVector(Shader::PropertyToID("_ClipRect"), Vector4(clip->x, clip->y, clip->x + clip->width, clip->y + clip->height));
}

// One mesh per texture page the graphic uses (text may span pages; other graphics use none
// and draw with their own material and texture).
void BuildDraws(Graphic& g, const UIMesh& ui, std::vector<DrawItem>& draws) {
  bool isText = dynamic_cast<Text*>(&g) != nullptr;
  std::vector<int> pageOf;
  pageOf.reserve(ui.vertices.size());
  for (const UIVertex& v : ui.vertices) pageOf.push_back(isText ? static_cast<int>(v.uv0.z) : -1);
  for (std::uint32_t i : ui.indices)
    if (i >= ui.vertices.size()) return;  // a malformed mesh draws nothing
  std::vector<int> usedPages;
  for (std::size_t t = 0; t + 2 < ui.indices.size(); t += 3) {
    int p = pageOf[ui.indices[t]];
    if (std::find(usedPages.begin(), usedPages.end(), p) == usedPages.end()) usedPages.push_back(p);
  }
  for (int page : usedPages) {
    Material* own = g.materialForRendering();
    Material* material = page >= 0 ? PageMaterial(page) : own ? own : PlainMaterial();
    if (!material) continue;
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    std::vector<int> remap(ui.vertices.size(), -1);
    for (std::size_t t = 0; t + 2 < ui.indices.size(); t += 3) {
      if (pageOf[ui.indices[t]] != page) continue;
      for (int k = 0; k < 3; ++k) {
        std::uint32_t i = ui.indices[t + static_cast<std::size_t>(k)];
        if (remap[i] < 0) {
          const UIVertex& v = ui.vertices[i];
          remap[i] = static_cast<int>(positions.size());
          positions.push_back(v.position);
          colors.push_back(v.color);
          uvs.push_back(Vector2(v.uv0.x, v.uv0.y));
        }
        triangles.push_back(remap[i]);
      }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(g.gameObject()->name());
    mesh->SetVertices(std::move(positions));
    mesh->SetColors(std::move(colors));
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles, 0);
    DrawItem item;
    item.objectName = g.gameObject()->name();
    item.mesh = std::move(mesh);
    item.material = material;
    item.queue = 3000;
    draws.push_back(std::move(item));
  }
}

void AddGraphic(Graphic& g, std::vector<DrawItem>& draws) {
  if (!ScrollRect::Shows(g)) return;  // scrolled part way out of its view
  const UIMesh& ui = g.mesh();
  if (ui.vertices.empty() || ui.indices.empty()) return;
  float alpha = CanvasGroup::EffectiveAlpha(g.gameObject());
  if (alpha <= 0) {
    // Faded out, not gone: its meshes stay for when it fades back in.
    if (auto it = State().cache.find(&g); it != State().cache.end()) it->second.used = true;
    return;
  }
  Matrix4x4 world = g.transform()->localToWorldMatrix();
  CachedGraphic& entry = State().cache[&g];
  const bool isText = dynamic_cast<Text*>(&g) != nullptr;
  if (isText) {
    // Glyph pages may have grown; touching them first keeps their textures current.
    for (const UIVertex& v : ui.vertices) PageMaterial(static_cast<int>(v.uv0.z));
    // Glyphs sit on whole pixels from the pivot: the pivot goes on a whole pixel too.
    world.m03 = std::round(world.m03);
    world.m13 = std::round(world.m13);
  }
  Material* material = g.materialForRendering();
  std::shared_ptr<Texture> texture = g.mainTexture();
  const std::optional<Rect> clip = RectMask2D::ClipRectFor(g.gameObject());
  if (clip && (clip->width <= 0 || clip->height <= 0)) {  // clipped away entirely
    entry.used = true;
    return;
  }
  bool same = entry.graphic.get() == &g && entry.indices == ui.indices && entry.material == material &&
              entry.texture == texture && entry.clip == clip && SameVertices(entry.vertices, ui.vertices);
  if (!same) {
    entry.graphic = &g;
    entry.vertices = ui.vertices;
    entry.indices = ui.indices;
    entry.material = material;
    entry.texture = std::move(texture);
    entry.clip = clip;
    FillBlock(entry.block, isText, material, entry.texture, clip);
    entry.bounds = LocalBounds(ui.vertices);
    entry.draws.clear();
    BuildDraws(g, ui, entry.draws);
  }
  // Wholly outside its clip: nothing to draw, whether or not its material clips.
  if (clip && !ScreenBounds(entry.bounds, world).Overlaps(*clip)) {
    entry.used = true;
    return;
  }
  static const int alphaId = Shader::PropertyToID("_CanvasAlpha");
  if (!entry.block.Has(alphaId) || entry.block.GetFloat(alphaId) != alpha) entry.block.SetFloat(alphaId, alpha);
  entry.used = true;
  for (DrawItem& d : entry.draws) {
    d.localToWorld = world;
    d.block = &entry.block;
    draws.push_back(d);
  }
}

// The UI goes over the frame once, after the last camera drawing on any display.
bool IsLastCamera(const Camera* camera) {
  const Camera* last = nullptr;
  RenderDevice& device = Graphics::device();
  for (Camera* c : Registry<Camera>::Enabled())
    if (c->isActiveAndEnabled() && !c->targetTexture() && device.displayWidth(c->targetDisplay) > 0 &&
        (!last || c->depth >= last->depth))
      last = c;
  return last == camera;
}

}  // namespace

std::shared_ptr<Texture2D> UIRenderPass::GlyphPageTexture(int page) {
  PageTexture* slot = PageSlot(page);
  return slot ? slot->texture : nullptr;
}

void UIRenderPass::DrawCanvases() {
  RenderDevice& device = Graphics::device();
  auto& cache = State().cache;
  for (auto& [g, entry] : cache) entry.used = false;
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry<Canvas>::Enabled())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  if (roots.empty()) return;
  Canvas::UpdateCanvasesForDrawing();
  std::vector<Graphic*> graphics;
  for (Graphic* g : Registry<Graphic>::Enabled())
    if (g->isActiveAndEnabled()) graphics.push_back(g);
  std::stable_sort(graphics.begin(), graphics.end(), [](Graphic* a, Graphic* b) { return a->depth < b->depth; });

  for (Canvas* root : roots) {
    // Each canvas goes on its own display; one not connected draws nothing.
    CameraPass pass;
    pass.cameraName = "UI";
    pass.display = root->targetDisplay;
    pass.targetWidth = device.displayWidth(pass.display);
    pass.targetHeight = device.displayHeight(pass.display);
    if (pass.targetWidth <= 0 || pass.targetHeight <= 0) continue;
    pass.viewport = Rect(0, 0, static_cast<float>(pass.targetWidth), static_cast<float>(pass.targetHeight));
    pass.clearFlags = CameraClearFlags::Nothing;
    pass.orthographic = true;
    pass.view = Matrix4x4::identity();
    pass.projection =
        Matrix4x4::Ortho(0, static_cast<float>(pass.targetWidth), 0, static_cast<float>(pass.targetHeight), -1000, 1000);
    std::vector<DrawItem> draws;
    for (Graphic* g : graphics)
      if (UnderCanvas(*g, *root)) AddGraphic(*g, draws);
    if (!draws.empty()) device.RenderPass(pass, draws);
  }
  // Graphics gone or not drawn this frame give their meshes back.
  std::erase_if(cache, [](const auto& kv) { return !kv.second.used || !kv.second.graphic; });
}

void UIRenderPass::Install() {
  auto& s = State();
  if (s.token) return;
  s.token = Camera::onPostRender().Add([](Camera* camera) {
    if (IsLastCamera(camera)) DrawCanvases();
  });
}

void UIRenderPass::Uninstall() {
  auto& s = State();
  Camera::onPostRender().Remove(s.token);
  s = PassState();
}

}  // namespace engine
