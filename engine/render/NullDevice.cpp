/*
 * Carries out device calls without a GPU by recording them: passes with their draws, blits,
 * allocations, releases and uploads. Uploads are counted by comparing versions with those last
 * seen, as a device that caches its resources would do. Draws produce no pixels; texels exist only
 * for render textures filled through WriteTexels or a blit from such a texture, and readbacks fall
 * back to blank images. Per-frame records are cleared lazily, when the next frame's first pass or
 * blit arrives.
 */
#include "engine/render/NullDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Drops the older half once the limit is passed, so the cost of erasing is spread over many
// records. With a limit of 100, the 101st record removes the oldest 50 and leaves 51.
template <class T>
void Bound(std::vector<T>& records) {
  if (records.size() > NullDevice::MaxRecords)
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(records.size() / 2));
}

// For indirect draws the count is the second 32-bit word of the arguments. Arguments that don't
// fit in the buffer at the given offset leave the zeros in place, so the count is 0.
int IndirectInstanceCount(const DrawItem& d) {
  if (!d.indirectArgs) return static_cast<int>(d.instances.size());
  std::uint32_t args[5] = {0, 0, 0, 0, 0};
  const auto& bytes = d.indirectArgs->bytes();
  if (d.argsOffset >= 0 && static_cast<std::size_t>(d.argsOffset) + sizeof(args) <= bytes.size())
    std::memcpy(args, bytes.data() + d.argsOffset, sizeof(args));
  return static_cast<int>(args[1]);
}
}  // namespace

void NullDevice::StartFrameRecords() {
  // The finished frame's records stay readable until new work comes in. Allocations and releases
  // are not per-frame and are left alone.
  if (!_frameEnded) return;
  _frameEnded = false;
  passes.clear();
  blits.clear();
  textureUploads.clear();
}

void NullDevice::RenderPass(const CameraPass& pass, std::span<const DrawItem> draws) {
  if (!pass.target && !drawsDisplays()) return;
  StartFrameRecords();
  Pass p;
  p.camera = pass.cameraName;
  p.target = pass.target ? pass.target->name() : "display";
  p.display = pass.target ? 0 : pass.display;
  p.cubeFace = pass.cubeFace;
  p.width = static_cast<int>(pass.viewport.width);
  p.height = static_cast<int>(pass.viewport.height);
  p.clearFlags = pass.clearFlags;
  p.clearColor = pass.clearColor;
  p.fog = pass.fog;
  // A target not yet live is allocated on first use, so it shows up in the allocations before its
  // pass is recorded.
  if (pass.target && !_live.count(pass.target->id())) CreateRenderTexture(*pass.target);
  for (const DrawItem& d : draws) {
    HeldMesh& held = _meshVersions[d.mesh.get()];
    // The map is keyed by raw address, which a new mesh may reuse after the old one is freed. The
    // weak owner no longer locks to the same mesh then, so the new one counts as an upload even if
    // the versions match.
    if (held.owner.lock() != d.mesh || held.version != d.mesh->version()) {
      held = {d.mesh, d.mesh->version()};
      ++meshUploads;
    }
    SendTextures(d.material->properties());
    if (d.block) SendTextures(*d.block);
    // Renderer id 0 has no pose to remember. For others a push is counted on first sight and
    // whenever the transform version differs from the last one drawn.
    if (d.rendererId != 0) {
      auto it = _poses.find(d.rendererId);
      if (it == _poses.end() || it->second != d.transformVersion) {
        _poses[d.rendererId] = d.transformVersion;
        ++transformPushes;
      }
    }
    Draw r;
    r.object = std::string(d.objectName);
    r.mesh = d.mesh->name();
    r.material = d.material->name();
    r.shader = d.material->shaderName();
    r.keywords = d.material->keywords();
    // The recorded keywords are the union of the material's own and the global ones at the time of
    // the draw.
    r.keywords.insert(Shader::globalKeywords().begin(), Shader::globalKeywords().end());
    r.subMesh = d.subMesh;
    r.queue = d.queue;
    r.instanced = d.instanced;
    r.indirect = d.indirectArgs != nullptr;
    r.instanceCount = d.instanced ? IndirectInstanceCount(d) : 1;
    r.boundsCenter = d.boundsCenter;
    r.lodFade = d.lodFade;
    p.draws.push_back(std::move(r));
  }
  passes.push_back(std::move(p));
  Bound(passes);
}

bool NullDevice::CreateRenderTexture(RenderTexture& t) {
  Allocation a{t.name(), t.width(), t.height(), t.depth(), t.format(), t.useMipMap(), t.memorylessDepth()};
  allocations.push_back(a);
  Bound(allocations);
  _live[t.id()] = a;
  return true;
}

void NullDevice::ReleaseRenderTexture(RenderTexture& t) {
  _texels.erase(t.id());
  // Only a texture that is live is recorded, so releasing it twice gives one record.
  if (_live.erase(t.id())) releases.push_back(t.name());
  Bound(releases);
}

void NullDevice::Blit(Texture* source, RenderTexture* destination, Material* material) {
  if (!destination && !drawsDisplays()) return;
  StartFrameRecords();
  blits.push_back({source ? source->name() : "display", destination ? destination->name() : "display",
                   material ? material->name() : ""});
  Bound(blits);
  auto* from = dynamic_cast<RenderTexture*>(source);
  // Sources other than render textures, and render textures without stored texels, both end up at
  // end().
  auto it = from ? _texels.find(from->id()) : _texels.end();
  if (!destination) return;
  if (it == _texels.end()) {
    // The source's content is unknown, so the destination's old texels must go; ReadTexels then
    // returns zeros and false instead of stale data.
    _texels.erase(destination->id());
    return;
  }
  // Nearest texel of the source for each destination texel (sizes may differ).
  const std::vector<float>& src = it->second;
  int sw = from->width(), sh = from->height(), dw = destination->width(), dh = destination->height();
  std::vector<float> out(static_cast<std::size_t>(dw) * dh * 4, 0.0f);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      // Integer scaling picks the source texel: from 4 wide to 2, x = 0, 1 reads 0, 2; from 2 wide
      // to 4, x = 0..3 reads 0, 0, 1, 1.
      int sx = std::min(sw - 1, x * sw / std::max(1, dw)), sy = std::min(sh - 1, y * sh / std::max(1, dh));
      for (int c = 0; c < 4; ++c)
        out[(static_cast<std::size_t>(y) * dw + x) * 4 + c] = src[(static_cast<std::size_t>(sy) * sw + sx) * 4 + c];
    }
  _texels[destination->id()] = std::move(out);
}

bool NullDevice::ReadTexels(RenderTexture& texture, std::vector<float>& rgba) {
  auto it = _texels.find(texture.id());
  if (it != _texels.end()) {
    rgba = it->second;
    return true;
  }
  // The buffer gets its full size even on failure, so a caller can index it either way.
  rgba.assign(static_cast<std::size_t>(texture.width()) * texture.height() * 4, 0.0f);
  return false;
}

void NullDevice::WriteTexels(RenderTexture& texture, std::span<const float> rgba) {
  if (!_live.count(texture.id())) CreateRenderTexture(texture);
  _texels[texture.id()].assign(rgba.begin(), rgba.end());
}

bool NullDevice::ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = source ? source->width() : _width;
  height = source ? source->height() : _height;
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  // Alpha starts at 255, so an image without stored texels reads as opaque black.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // Stored floats are clamped to 0..1 and rounded: 0.5 gives 127.5 and becomes 128. The loop stops
  // at the shorter of the two arrays.
  if (auto it = source ? _texels.find(source->id()) : _texels.end(); it != _texels.end())
    for (std::size_t i = 0; i < rgba.size() && i < it->second.size(); ++i)
      rgba[i] = static_cast<std::uint8_t>(std::lround(std::clamp(it->second[i], 0.0f, 1.0f) * 255.0f));
  return true;
}

void NullDevice::SetDisplaySize(int width, int height) {
  _width = width > 0 ? width : 0;
  _height = height > 0 ? height : 0;
}

void NullDevice::SetExtraDisplaySize(int display, int width, int height) {
  // Display 0 is sized by SetDisplaySize, so only 1 to MaxDisplays - 1 are accepted here. A size
  // that is not positive removes the display.
  if (display <= 0 || display >= MaxDisplays) return;
  if (width <= 0 || height <= 0) _extra.erase(display);
  else _extra[display] = {width, height};
}

int NullDevice::extraDisplayWidth(int display) const {
  auto it = _extra.find(display);
  return it == _extra.end() ? 0 : it->second.first;
}

int NullDevice::extraDisplayHeight(int display) const {
  auto it = _extra.find(display);
  return it == _extra.end() ? 0 : it->second.second;
}

bool NullDevice::ReadDisplayPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (display == 0) return ReadPixels(nullptr, rgba, width, height);
  auto it = _extra.find(display);
  if (it == _extra.end()) return false;
  width = it->second.first;
  height = it->second.second;
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void NullDevice::SendTextures(const ShaderPropertySheet& sheet) {
  for (const auto& [id, value] : sheet.values()) {
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value);
    auto* t2 = texture ? dynamic_cast<Texture2D*>(texture->get()) : nullptr;
    if (!t2 || t2->width() == 0 || t2->height() == 0) continue;
    auto [it, added] = _textures.try_emplace(t2->id());
    HeldTexture& held = it->second;
    if (!added && held.version == t2->version()) continue;
    TextureUpload upload{t2->name(), true, {}};
    RectInt region;
    // A partial upload needs a texture seen before at the same size and a known changed region;
    // otherwise the whole texture is sent.
    if (!added && held.width == t2->width() && held.height == t2->height() && t2->ChangedRegionSince(held.version, region)) {
      upload.whole = false;
      upload.region = region;
    }
    // The version is stored even when the changed region is empty and nothing is recorded, so the
    // next draw skips this texture early.
    held = {t2->version(), t2->width(), t2->height()};
    if (upload.whole || !region.empty()) textureUploads.push_back(std::move(upload));
  }
  Bound(textureUploads);
}

// Clears the records and counters but keeps what the device holds: live textures, texels and the
// versions last seen. Unchanged resources are therefore not counted as uploaded again afterwards.
void NullDevice::ClearRecords() {
  _frameEnded = false;
  passes.clear();
  allocations.clear();
  releases.clear();
  blits.clear();
  textureUploads.clear();
  meshUploads = transformPushes = presents = 0;
}

}  // namespace engine
