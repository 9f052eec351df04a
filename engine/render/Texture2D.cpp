/*
 * Edits change only the CPU pixels and record what was written; Apply then raises the version and,
 * for partial writes, files the written rectangle under it. A device that holds an older version
 * asks ChangedRegionSince whether the rectangles filed since then cover the whole difference.
 * Resizing and image loading raise the version without filing one, which forces a full upload.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// The base constructor runs first, so the pixel count uses sizes already clamped to 0 or more.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("", width, height), _format(format), _mipChain(mipChain),
      _pixels(static_cast<std::size_t>(_width) * _height) {}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // An empty texture has no pixel to clamp to, and std::clamp needs its low bound not above its
  // high one.
  if (_width == 0 || _height == 0) return {};
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<std::size_t>(y) * _width + x];
}

namespace {
// Limits the history; a device further behind than this gets the whole texture.
constexpr std::size_t kRegionsKept = 64;
}

void Texture2D::Written(RectInt region) { _pending = RectInt::Union(_pending, region); }

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<std::size_t>(y) * _width + x] = Color32(color);
  Written({x, y, 1, 1});
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != _pixels.size()) {
    Log::Error("Texture2D.SetPixels32: size of data to be filled was larger than supported");
    return;
  }
  std::copy(pixels.begin(), pixels.end(), _pixels.begin());
  // Overrides any rectangle collected so far, so the next Apply files none.
  _pendingAll = true;
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  const RectInt block{x, y, blockWidth, blockHeight};
  if (block.empty() || x < 0 || y < 0 || block.xMax() > _width || block.yMax() > _height ||
      pixels.size() != static_cast<std::size_t>(block.area())) {
    Log::Error("Texture2D.SetPixels32: the block does not fit the texture or its pixel count");
    return;
  }
  // Rows are contiguous in the source but a texture width apart here: for a 2 x 2 block at (3, 1)
  // in an 8-wide texture, row 1 goes from source index 2 to pixel 19.
  for (int row = 0; row < blockHeight; ++row)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth, blockWidth,
                _pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * _width + x);
  Written(block);
}

void Texture2D::Apply(bool) {
  // Must come before the push, which files the rectangle under the new version. Applying with
  // nothing written still makes a version, one without a rectangle.
  Touch();
  if (!_pendingAll && !_pending.empty()) {
    _regions.push_back({version(), _pending});
    if (_regions.size() > kRegionsKept) _regions.pop_front();
  }
  _pending = {};
  _pendingAll = false;
}

bool Texture2D::ChangedRegionSince(std::uint64_t since, RectInt& region) const {
  region = {};
  // Every version after the device's must have come from a rectangle kept here.
  std::uint64_t expected = version();
  // Walks back from the newest, one version per step. At version 7 with rectangles for 6 and 7,
  // since 5 joins both; a sampler change making version 8 has no rectangle, so the first step
  // fails.
  for (auto it = _regions.rbegin(); expected > since; ++it, --expected) {
    if (it == _regions.rend() || it->version != expected) return false;
    region = RectInt::Union(region, it->rect);
  }
  // False when since is newer than this texture's version, where the loop never runs.
  return expected == since;
}

void Texture2D::Reinitialize(int width, int height) {
  _width = std::max(0, width);
  _height = std::max(0, height);
  _pixels.assign(static_cast<std::size_t>(_width) * _height, Color32{});
  _pending = {};
  _pendingAll = false;
  Touch();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
  RenderTexture* target = RenderTexture::active();
  // Floor sends -0.5 to -1, where a plain cast would give 0; the size is truncated.
  int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  std::vector<std::uint8_t> rgba;
  int tw = 0, th = 0;
  if (!Graphics::device().ReadPixels(target, rgba, tw, th)) {
    Log::Error("ReadPixels: nothing to read from the active render target");
    return;
  }
  for (int y = 0; y < h; ++y) {
    int srcY = sy + y, dstY = destY + y;
    if (srcY < 0 || srcY >= th || dstY < 0 || dstY >= _height) continue;
    for (int x = 0; x < w; ++x) {
      int srcX = sx + x, dstX = destX + x;
      if (srcX < 0 || srcX >= tw || dstX < 0 || dstX >= _width) continue;
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(srcY) * tw + srcX) * 4];
      _pixels[static_cast<std::size_t>(dstY) * _width + dstX] = Color32(p[0], p[1], p[2], p[3]);
    }
  }
  // The version is not raised here, so the device sees these pixels only after Apply.
  _pendingAll = true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> rgba(_pixels.size() * 4);
  for (int y = 0; y < _height; ++y) {
    // Flips the rows: output row 0 is the top one, stored last.
    const Color32* row = &_pixels[static_cast<std::size_t>(_height - 1 - y) * _width];
    std::uint8_t* out = &rgba[static_cast<std::size_t>(y) * _width * 4];
    for (int x = 0; x < _width; ++x) {
      out[x * 4 + 0] = row[x].r;
      out[x * 4 + 1] = row[x].g;
      out[x * 4 + 2] = row[x].b;
      out[x * 4 + 3] = row[x].a;
    }
  }
  return Png::Encode(rgba.data(), _width, _height);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  // Decoding into locals leaves the texture as it was on failure.
  if (!Png::Decode(data, rgba, w, h)) return false;
  _width = w;
  _height = h;
  _pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
    for (int x = 0; x < w; ++x)
      _pixels[static_cast<std::size_t>(y) * w + x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
  }
  _pending = {};
  _pendingAll = false;
  // Unlike the pixel setters, loading needs no Apply to reach the device.
  Touch();
  return true;
}

}  // namespace engine
