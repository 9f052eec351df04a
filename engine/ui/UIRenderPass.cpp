#include "engine/ui/UIRenderPass.h"

#include <algorithm>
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
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {
namespace {

struct PageTexture {
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Material> material;
  int version = -1;
};

// A graphic's meshes as last drawn, kept while nothing about it changes so the device
// uploads them once rather than every frame.
struct CachedGraphic {
  Ref<Graphic> graphic;
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  Matrix4x4 world;
  float alpha = -1;
  Material* material = nullptr;
  std::shared_ptr<Texture> texture;
  std::optional<Rect> clip;
  // "_MainTex" of a graphic's own material or texture; the draws point at it.
  std::shared_ptr<ShaderPropertySheet> block;
  std::shared_ptr<ShaderPropertySheet> pageBlock;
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
// bottom row first.
Material* PageMaterial(int index) {
  auto& s = State();
  const auto& pages = Text::Atlas().pages();
  if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
  if (s.pages.size() < pages.size()) s.pages.resize(pages.size());
  const GlyphAtlas::Page& page = pages[static_cast<std::size_t>(index)];
  PageTexture& slot = s.pages[static_cast<std::size_t>(index)];
  if (!slot.texture || slot.version != page.version) {
    if (!slot.texture) {
      slot.texture = std::make_shared<Texture2D>(page.width, page.height);
      slot.material = std::make_shared<Material>("UI/Default");
      slot.material->SetTexture("_MainTex", slot.texture);
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    for (int y = 0; y < page.height; ++y) {
      const std::uint8_t* row = &page.pixels[static_cast<std::size_t>(page.height - 1 - y) * static_cast<std::size_t>(page.width)];
      Color32* out = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width)];
      for (int x = 0; x < page.width; ++x) out[x] = Color32(255, 255, 255, row[x]);
    }
    slot.texture->SetPixels32(pixels);
    slot.texture->Apply(false);
    slot.version = page.version;
  }
  return slot.material.get();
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

// The block that gives a graphic's material its texture (white without one) and its clip
// rectangle, or none when the default material, the white texture and no clip serve.
std::shared_ptr<ShaderPropertySheet> TextureBlock(Material* own, const std::shared_ptr<Texture>& texture,
                                                  const std::optional<Rect>& clip) {
  if (!own && !texture && !clip) return nullptr;
  PlainMaterial();
  auto block = std::make_shared<ShaderPropertySheet>();
  block->SetTexture(Shader::PropertyToID("_MainTex"), texture ? texture : State().white);
  if (clip) block->SetVector(Shader::PropertyToID("_ClipRect"), Vector4(clip->x, clip->y, clip->x + clip->width, clip->y + clip->height));
  return block;
}

// Text pages keep their own texture; a clip rectangle comes in a block of its own.
std::shared_ptr<ShaderPropertySheet> ClipBlock(const std::optional<Rect>& clip) {
  if (!clip) return nullptr;
  auto block = std::make_shared<ShaderPropertySheet>();
  block->SetVector(Shader::PropertyToID("_ClipRect"), Vector4(clip->x, clip->y, clip->x + clip->width, clip->y + clip->height));
  return block;
}

// One mesh per texture page the graphic uses (text may span pages; other graphics use none
// and draw with their own material and texture).
void BuildDraws(Graphic& g, const UIMesh& ui, const Matrix4x4& world, float alpha, const ShaderPropertySheet* block,
                const ShaderPropertySheet* pageBlock, std::vector<DrawItem>& draws) {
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
          positions.push_back(world.MultiplyPoint3x4(v.position));
          Color c = v.color;
          c.a *= alpha;
          colors.push_back(c);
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
    item.block = page >= 0 ? pageBlock : block;
    item.queue = 3000;
    draws.push_back(std::move(item));
  }
}

void AddGraphic(Graphic& g, std::vector<DrawItem>& draws) {
  const UIMesh& ui = g.mesh();
  if (ui.vertices.empty() || ui.indices.empty()) return;
  float alpha = CanvasGroup::EffectiveAlpha(g.gameObject());
  if (alpha <= 0) return;
  const Matrix4x4& world = g.transform()->localToWorldMatrix();
  CachedGraphic& entry = State().cache[&g];
  // Glyph pages may have grown; touching them first keeps their textures current.
  if (dynamic_cast<Text*>(&g))
    for (const UIVertex& v : ui.vertices) PageMaterial(static_cast<int>(v.uv0.z));
  Material* material = g.materialForRendering();
  std::shared_ptr<Texture> texture = g.mainTexture();
  const std::optional<Rect> clip = RectMask2D::ClipRectFor(g.gameObject());
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // clipped away entirely
  bool same = entry.graphic.get() == &g && entry.alpha == alpha && entry.world == world && entry.indices == ui.indices &&
              entry.material == material && entry.texture == texture && entry.clip == clip &&
              SameVertices(entry.vertices, ui.vertices);
  if (!same) {
    entry.graphic = &g;
    entry.vertices = ui.vertices;
    entry.indices = ui.indices;
    entry.world = world;
    entry.alpha = alpha;
    entry.material = material;
    entry.texture = std::move(texture);
    entry.clip = clip;
    entry.block = TextureBlock(material, entry.texture, clip);
    entry.pageBlock = ClipBlock(clip);
    entry.draws.clear();
    BuildDraws(g, ui, world, alpha, entry.block.get(), entry.pageBlock.get(), entry.draws);
  }
  entry.used = true;
  draws.insert(draws.end(), entry.draws.begin(), entry.draws.end());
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

void UIRenderPass::DrawCanvases() {
  RenderDevice& device = Graphics::device();
  auto& cache = State().cache;
  for (auto& [g, entry] : cache) entry.used = false;
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry<Canvas>::Enabled())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  if (roots.empty()) return;
  Canvas::ForceUpdateCanvases();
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
